#pragma once
// UIApplication: the running application. UIApplicationMain makes the one
// instance and gives it its delegate; both live until UIApplicationMain ends.

#include <optional>
#include <string_view>

#include "platform/uikit/DelegateTypes.h"
#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIResponder.h"

class UIApplication : public UIResponder {
 public:
  static const ClassInfo classInfo;

  // The running application, or null outside UIApplicationMain.
  static UIApplication* sharedApplication();

  Ref<UIApplicationDelegate> delegate() const { return appDelegate; }
  void setDelegate(Ref<UIApplicationDelegate> delegate) { appDelegate = std::move(delegate); }

  UIApplicationState applicationState() const { return state; }
  void setApplicationState(UIApplicationState newState) { state = newState; }

 private:
  friend int UIApplicationMain(int argc, char* argv[],
                               std::optional<std::string_view> principalClassName,
                               std::optional<std::string_view> delegateClassName);
  static void setSharedApplication(UIApplication* application);

  Ref<UIApplicationDelegate> appDelegate;
  UIApplicationState state = UIApplicationState::Inactive;
};
