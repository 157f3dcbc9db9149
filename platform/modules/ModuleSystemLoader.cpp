#include "platform/modules/ModuleSystemLoader.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "platform/host/HostStartHooks.h"
#include "platform/modules/ModuleSystemSubscriber.h"
#include "platform/modules/NativeModule.h"
#include "platform/modules/SubscriberManager.h"
#include "platform/runtime/NeverDestroyed.h"

namespace {

// Written once by the image-load hook, before main, and only read afterwards.
constinit NeverDestroyed<ModuleSystemLoadReport> report;

struct ProviderLookup {
  Ref<ModulesProviderBase> provider;
  std::string problem;  // why there is no provider
};

// Finds the application's provider by its fixed name and makes one.
ProviderLookup makeProvider() {
  const std::string name(ModulesProviderClassName);
  const Class cls = NSClassFromString(ModulesProviderClassName);
  if (cls == nullptr) {
    return {nullptr, "no class is named " + name};
  }
  if (!isSubclassOfClass(cls, classOf<ModulesProviderBase>())) {
    return {nullptr, name + " is not a ModulesProviderBase"};
  }
  Ref<ModulesProviderBase> provider =
      std::dynamic_pointer_cast<ModulesProviderBase>(makeInstance(cls));
  if (!provider) {
    return {nullptr, name + " cannot be made"};
  }
  return {std::move(provider), {}};
}

// A new subscriber of type `cls`, or none with the reason in `problem`.
Ref<BaseAppDelegateSubscriber> makeSubscriber(Class cls, std::string& problem) {
  if (!isSubclassOfClass(cls, classOf<BaseAppDelegateSubscriber>())) {
    problem = "not a BaseAppDelegateSubscriber";
    return nullptr;
  }
  Ref<NSObject> instance = makeInstance(cls);
  if (!instance) {
    problem = "cannot be made";
    return nullptr;
  }
  Ref<BaseAppDelegateSubscriber> subscriber =
      std::dynamic_pointer_cast<BaseAppDelegateSubscriber>(std::move(instance));
  if (!subscriber) {
    problem = "its instance is not a BaseAppDelegateSubscriber";
  }
  return subscriber;
}

void registerSubscriber(Ref<BaseAppDelegateSubscriber> subscriber, Class cls,
                        std::vector<Class>& registeredTypes) {
  report->subscribers.emplace_back(NSStringFromClass(cls));
  registeredTypes.push_back(cls);
  SubscriberManager::registerSubscriber(std::move(subscriber));
}

void registerListedSubscribers(const SubscriberTypeList& types,
                               std::vector<Class>& registeredTypes) {
  for (std::size_t index = 0; index < types.size(); ++index) {
    const Class cls = types[index];
    if (cls == nullptr) {
      report->skippedSubscriberTypes.push_back("skipped subscriber entry " +
                                               std::to_string(index + 1) + ": no class");
      continue;
    }
    std::string problem;
    Ref<BaseAppDelegateSubscriber> subscriber;
    // One instance per type: a second one would see every callback twice.
    if (std::find(registeredTypes.begin(), registeredTypes.end(), cls) != registeredTypes.end()) {
      problem = "already registered";
    } else {
      subscriber = makeSubscriber(cls, problem);
    }
    if (!subscriber) {
      report->skippedSubscriberTypes.push_back(
          "skipped subscriber type " + std::string(NSStringFromClass(cls)) + ": " + problem);
      continue;
    }
    registerSubscriber(std::move(subscriber), cls, registeredTypes);
  }
}

// Runs once, when the image is loaded: before main, on the main thread. The
// priority puts it before the ordinary initialisers of global objects, so
// that anything running before main already sees the subscribers; it relies
// on nothing but constant-initialised storage.
[[gnu::constructor(1000)]] void loadAtImageLoad() {
  std::vector<Class> registeredTypes;
  registerSubscriber(std::make_shared<ModuleSystemSubscriber>(), classOf<ModuleSystemSubscriber>(),
                     registeredTypes);

  ProviderLookup lookup = makeProvider();
  if (lookup.provider) {
    report->providerFound = true;
    registerListedSubscribers(lookup.provider->appDelegateSubscribers(), registeredTypes);
    report->hostDelegateHandlers = lookup.provider->hostDelegateHandlers();
  } else {
    report->providerProblem = std::move(lookup.problem);
  }
  // The provider is only asked, never kept.
  lookup.provider.reset();

  addHostStartHook(&ModuleSystemLoader::loadModules);
  report->hookRan = true;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) {
      text += ", ";
    }
    text += name;
  }
  return text;
}

// Makes the module a registration names and works out its JavaScript name;
// answers none, with the reason in `problem`, when it cannot be used.
std::optional<std::string> loadModule(const ModuleRegistration& registration,
                                      std::string& problem) {
  const Class cls = registration.moduleType;
  if (cls == nullptr) {
    problem = "no class";
    return std::nullopt;
  }
  if (!isSubclassOfClass(cls, classOf<NativeModule>())) {
    problem = "not a NativeModule";
    return std::nullopt;
  }
  const Ref<NativeModule> module = std::dynamic_pointer_cast<NativeModule>(makeInstance(cls));
  if (!module) {
    problem = "cannot be made";
    return std::nullopt;
  }
  if (registration.name && registration.name->empty()) {
    problem = "registered under an empty name";
    return std::nullopt;
  }
  std::string name = registration.name ? *registration.name : std::string(module->declaredName());
  if (name.empty()) {
    problem = "declares an empty name";
    return std::nullopt;
  }
  return name;
}

std::string describeRegistration(std::size_t index, const ModuleRegistration& registration) {
  if (registration.moduleType == nullptr) {
    return "module entry " + std::to_string(index + 1);
  }
  return "module type " + std::string(NSStringFromClass(registration.moduleType));
}

std::vector<std::string> entitlementLines(const SigningEntitlements& entitlements) {
  std::vector<std::string> lines;
  if (entitlements.appGroups().empty()) {
    lines.emplace_back("modules: signing entitlements: no application groups");
  } else {
    lines.push_back("modules: signing entitlements: application groups " +
                    joined(entitlements.appGroups()));
  }
  if (!entitlements.problem().empty()) {
    lines.push_back("modules: " + entitlements.problem());
  }
  return lines;
}

}  // namespace

const ModuleSystemLoadReport& ModuleSystemLoader::loadReport() {
  return *report;
}

// Lines, in order:
//   modules: <n> native modules: <name>, <name>, ...   (the JavaScript names)
//   modules: skipped module type <type>: <reason>       (one per unusable entry;
//                                                        "module entry <n>" when it has no type)
//   modules: signing entitlements: no application groups | application groups <a>, <b>
//   modules: <entitlements problem>                      (when there is one)
// or, without a provider, the single line
//   modules: no native modules: <why there is no provider>
std::vector<std::string> ModuleSystemLoader::loadModules(std::string_view /*moduleName*/) {
  const ProviderLookup lookup = makeProvider();
  if (!lookup.provider) {
    return {"modules: no native modules: " + lookup.problem};
  }

  const ModuleRegistrationList registrations = lookup.provider->moduleClasses();
  std::vector<std::string> names;
  std::vector<std::string> skipped;
  for (std::size_t index = 0; index < registrations.size(); ++index) {
    std::string problem;
    std::optional<std::string> name = loadModule(registrations[index], problem);
    // The JavaScript side finds a module by its name, so a name can be taken once.
    if (name && std::find(names.begin(), names.end(), *name) != names.end()) {
      problem = "the name " + *name + " is taken";
      name.reset();
    }
    if (name) {
      names.push_back(std::move(*name));
    } else {
      skipped.push_back("modules: skipped " + describeRegistration(index, registrations[index]) +
                        ": " + problem);
    }
  }

  std::vector<std::string> lines;
  std::string summary = "modules: " + std::to_string(names.size()) +
                        (names.size() == 1 ? " native module" : " native modules");
  if (!names.empty()) {
    summary += ": " + joined(names);
  }
  lines.push_back(std::move(summary));
  lines.insert(lines.end(), std::make_move_iterator(skipped.begin()),
               std::make_move_iterator(skipped.end()));
  for (std::string& line : entitlementLines(lookup.provider->signingEntitlements())) {
    lines.push_back(std::move(line));
  }
  return lines;
}
