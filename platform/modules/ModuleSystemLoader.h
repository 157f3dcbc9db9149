#pragma once
// ModuleSystemLoader: how the module system learns about the application.
//
// At image load, before main and on the main thread, a hook looks the
// application's provider up by ModulesProviderClassName, makes one instance
// and registers with SubscriberManager, in this order: the module system's
// own ModuleSystemSubscriber, then an instance of each subscriber type the
// provider lists; it records the provider's host-delegate handlers, drops the
// provider and adds loadModules as a host start hook. It prints nothing
// (every program that links the module system runs it, test programs too);
// what it found is kept in loadReport(), which the module system's own
// subscriber writes to the account at launch. A missing or unusable provider
// is recorded, not fatal: the own subscriber is registered all the same.
//
// When the host starts a JavaScript application, loadModules runs as part of
// the host's start: it looks the provider up again, makes the native modules it
// lists and reads its signing entitlements, and answers the account lines.

#include <string>
#include <string_view>
#include <vector>

#include "platform/modules/ModulesProviderBase.h"

struct ModuleSystemLoadReport {
  // The load-time hook has run, so this report is complete. The hook cannot
  // tell whether main has begun; it is false only to code that runs at image
  // load ahead of the hook.
  bool hookRan = false;
  // A usable provider was found; otherwise providerProblem says why not.
  bool providerFound = false;
  std::string providerProblem;
  // Runtime names of the subscribers registered, in registration order.
  std::vector<std::string> subscribers;
  // One message per listed subscriber type that was skipped.
  std::vector<std::string> skippedSubscriberTypes;
  HostDelegateHandlerList hostDelegateHandlers;
};

class ModuleSystemLoader {
 public:
  // What the image-load hook found and did. Complete before main; not changed
  // afterwards, so any thread may read it.
  static const ModuleSystemLoadReport& loadReport();

  // The module system's host start hook: makes the native modules the
  // provider lists and answers lines for the account, "modules: ..." (see
  // the .cpp for their forms). Any thread; keeps nothing.
  static std::vector<std::string> loadModules(std::string_view moduleName);
};
