#pragma once
// ModulesProvider: tells the native module system which native modules the
// JavaScript application may use and which app-delegate subscribers take part
// in the application's callbacks.
//
// The module system finds this class by its fixed runtime name at image load,
// before the process entry runs, makes an instance and asks it; the
// application's own code never calls it. Every answer is fixed when the
// application is built and made afresh on each call; an instance holds
// nothing, so any number of them, on any thread, answer alike.

#include "platform/modules/ModulesProviderBase.h"

namespace quarvel {

class ModulesProvider : public ModulesProviderBase {
 public:
  static const ClassInfo classInfo;

  // A new list of the 20 native module types, each offered under its own
  // declared name.
  ModuleRegistrationList moduleClasses() const override;
  // A new list of the 3 app-delegate subscriber types.
  SubscriberTypeList appDelegateSubscribers() const override;
  // Always empty; allocates nothing.
  HostDelegateHandlerList hostDelegateHandlers() const override;
  // The entitlements the application is signed with: none.
  SigningEntitlements signingEntitlements() const override;
};

}  // namespace quarvel
