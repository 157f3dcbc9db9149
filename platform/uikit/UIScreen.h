#pragma once
// UIScreen: the device's display. The main screen's bounds are the size of a
// full-screen window.

#include "platform/runtime/NSObject.h"
#include "platform/uikit/Geometry.h"

class UIScreen : public NSObject {
 public:
  static const ClassInfo classInfo;

  // The device's main screen; always there.
  static Ref<UIScreen> mainScreen();

  explicit UIScreen(CGRect bounds) : screenBounds(bounds) {}

  CGRect bounds() const { return screenBounds; }

 private:
  const CGRect screenBounds;
};

namespace platform_seam {
// Gives the main screen new bounds (tests, or the app's --screen option).
void setMainScreenBounds(CGRect bounds);
}  // namespace platform_seam
