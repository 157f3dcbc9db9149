#pragma once
// UIScreen: the device's display. The main screen's bounds are the size of a
// full-screen window: 390 x 844 points at the origin unless set otherwise. A
// screen's bounds never change; new bounds give a new main screen object.

#include "platform/runtime/NSObject.h"
#include "platform/uikit/Geometry.h"

class UIScreen : public NSObject {
 public:
  static const ClassInfo classInfo;

  // The device's main screen; always there. Safe from any thread.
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
