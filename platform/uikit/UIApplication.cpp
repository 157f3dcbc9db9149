#include "platform/uikit/UIApplication.h"

#include <atomic>

REGISTER_CLASS(UIApplication, "UIApplication", UIResponder);

namespace {

// Set and cleared on the main thread by UIApplicationMain; atomic because any
// thread may ask.
constinit std::atomic<UIApplication*> runningApplication{nullptr};

}  // namespace

UIApplication* UIApplication::sharedApplication() {
  return runningApplication.load(std::memory_order_acquire);
}

void UIApplication::setSharedApplication(UIApplication* application) {
  runningApplication.store(application, std::memory_order_release);
}
