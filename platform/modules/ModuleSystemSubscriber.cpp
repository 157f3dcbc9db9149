#include "platform/modules/ModuleSystemSubscriber.h"

#include <string>

#include "platform/modules/ModuleSystemLoader.h"
#include "platform/uikit/Account.h"

REGISTER_CLASS(ModuleSystemSubscriber, "ModuleSystemSubscriber", BaseAppDelegateSubscriber);

// Lines, in order:
//   modules: found provider <name> at image load | modules: no provider at image load: <why>
//   modules: <n> subscribers: <name>, ...; <k> host-delegate handlers
//   modules: skipped subscriber type <type>: <reason>    (one per skipped type)
bool ModuleSystemSubscriber::applicationDidFinishLaunchingWithOptions(
    UIApplication& /*application*/, const std::optional<LaunchOptions>& /*launchOptions*/) {
  const ModuleSystemLoadReport& report = ModuleSystemLoader::loadReport();
  if (report.providerFound) {
    accountLine("modules: found provider " + std::string(ModulesProviderClassName) +
                " at image load");
  } else {
    accountLine("modules: no provider at image load: " + report.providerProblem);
  }

  std::string subscribers = "modules: " + std::to_string(report.subscribers.size()) +
                            (report.subscribers.size() == 1 ? " subscriber: " : " subscribers: ");
  for (std::size_t index = 0; index < report.subscribers.size(); ++index) {
    subscribers += (index == 0 ? "" : ", ") + report.subscribers[index];
  }
  const std::size_t handlers = report.hostDelegateHandlers.size();
  subscribers += "; " + std::to_string(handlers) +
                 (handlers == 1 ? " host-delegate handler" : " host-delegate handlers");
  accountLine(subscribers);

  for (const std::string& skipped : report.skippedSubscriberTypes) {
    accountLine("modules: " + skipped);
  }
  return true;
}
