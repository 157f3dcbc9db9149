#pragma once
// App-delegate subscribers: objects of the native modules that take part in
// the application delegate's callbacks. The protocol is the application
// delegate's own (every callback optional, same defaults);
// BaseAppDelegateSubscriber is the class every subscriber type derives from,
// so that the module system can make one by its class.

#include "platform/runtime/NSObject.h"
#include "platform/uikit/UIApplicationDelegate.h"

class AppDelegateSubscriber : public UIApplicationDelegate {};

class BaseAppDelegateSubscriber : public NSObject, public AppDelegateSubscriber {
 public:
  static const ClassInfo classInfo;
};
