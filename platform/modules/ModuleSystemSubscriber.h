#pragma once
// ModuleSystemSubscriber: the module system's own app-delegate subscriber,
// always registered first. At launch it writes to the account what the
// image-load hook found (the provider, the subscribers registered in order,
// the subscriber types it skipped) and answers yes. It keeps nothing.

#include <optional>

#include "platform/modules/AppDelegateSubscriber.h"

class ModuleSystemSubscriber : public BaseAppDelegateSubscriber {
 public:
  static const ClassInfo classInfo;

  bool applicationDidFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions) override;
};
