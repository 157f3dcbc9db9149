/*
 * Defines the probe provider that the module tests load, registered under the name the loader
 * looks up. Its lists mix usable entries with each kind the loader should skip: wrong base class,
 * null class, classes with no default constructor, duplicates, taken and empty names, and a JSON
 * value that is not text. Counters bumped in the provider's constructor and destructor let the
 * tests see how many providers were made and how many are still alive.
 */
#include "tests/platform/modules/ProbeModulesProvider.h"

#include <atomic>

#include "platform/modules/ModuleSystemSubscriber.h"
#include "platform/modules/ModulesProviderBase.h"
#include "platform/modules/NativeModule.h"

namespace {

// Touched at image load, so constant-initialised.
constinit std::atomic<int> providersMade{0};
// Goes back down each time a provider is destroyed, so the tests can see that no provider is kept.
constinit std::atomic<int> providersAlive{0};

class NotASubscriber : public NSObject {
 public:
  static const ClassInfo classInfo;
};

class UnmakeableSubscriber : public BaseAppDelegateSubscriber {
 public:
  static const ClassInfo classInfo;
  // The only constructor takes an argument, so the class has no default constructor; the loader
  // reports such a class as one that cannot be made.
  explicit UnmakeableSubscriber(int) {}
};

class ProbeHostDelegateHandler : public NSObject {
 public:
  static const ClassInfo classInfo;
};

class AlphaModule : public NativeModule {
 public:
  static const ClassInfo classInfo;
  std::string_view declaredName() const override { return "Alpha"; }
};

class BetaModule : public NativeModule {
 public:
  static const ClassInfo classInfo;
  std::string_view declaredName() const override { return "Beta"; }
};

class GammaModule : public NativeModule {
 public:
  static const ClassInfo classInfo;
  std::string_view declaredName() const override { return "Gamma"; }
};

class UnmakeableModule : public NativeModule {
 public:
  static const ClassInfo classInfo;
  explicit UnmakeableModule(int) {}
  std::string_view declaredName() const override { return "Unmakeable"; }
};

class NotAModule : public NSObject {
 public:
  static const ClassInfo classInfo;
};

class ProbeModulesProvider : public ModulesProviderBase {
 public:
  static const ClassInfo classInfo;

  ProbeModulesProvider() {
    providersMade.fetch_add(1);
    providersAlive.fetch_add(1);
  }
  ~ProbeModulesProvider() override { providersAlive.fetch_sub(1); }

  // Order matters: the loader's lines number entries by their position here. An entry that reuses
  // a registered name is skipped, so only the last Gamma entry registers, under its declared name.
  ModuleRegistrationList moduleClasses() const override {
    return {
        {classOf<AlphaModule>(), std::nullopt},
        {classOf<BetaModule>(), "Renamed"},
        {classOf<NotAModule>(), std::nullopt},
        {classOf<UnmakeableModule>(), std::nullopt},
        {classOf<GammaModule>(), "Alpha"},
        {classOf<GammaModule>(), ""},
        {nullptr, std::nullopt},
        {classOf<GammaModule>(), std::nullopt},
    };
  }

  // FirstProbeSubscriber is listed twice, and ModuleSystemSubscriber is already registered by the
  // loader, so both repeats are skipped.
  SubscriberTypeList appDelegateSubscribers() const override {
    return {classOf<FirstProbeSubscriber>(),
            classOf<NotASubscriber>(),
            nullptr,
            classOf<UnmakeableSubscriber>(),
            classOf<FirstProbeSubscriber>(),
            classOf<SecondProbeSubscriber>(),
            classOf<ModuleSystemSubscriber>()};
  }

  HostDelegateHandlerList hostDelegateHandlers() const override {
    return {{"probe-package", classOf<ProbeHostDelegateHandler>()}};
  }

  SigningEntitlements signingEntitlements() const override {
    // The number between the two strings is the entry the loader skips.
    return SigningEntitlements::fromJSON(R"({"appGroups": ["group.one", 2, "group.two"]})");
  }
};

}  // namespace

int probeProvidersMade() {
  return providersMade.load();
}
int probeProvidersAlive() {
  return providersAlive.load();
}

REGISTER_CLASS(FirstProbeSubscriber, "FirstProbeSubscriber", BaseAppDelegateSubscriber);
REGISTER_CLASS(SecondProbeSubscriber, "SecondProbeSubscriber", BaseAppDelegateSubscriber);
REGISTER_CLASS(NotASubscriber, "NotASubscriber", NSObject);
REGISTER_CLASS(UnmakeableSubscriber, "UnmakeableSubscriber", BaseAppDelegateSubscriber);
REGISTER_CLASS(ProbeHostDelegateHandler, "ProbeHostDelegateHandler", NSObject);
REGISTER_CLASS(AlphaModule, "AlphaModule", NativeModule);
REGISTER_CLASS(BetaModule, "BetaModule", NativeModule);
REGISTER_CLASS(GammaModule, "GammaModule", NativeModule);
REGISTER_CLASS(UnmakeableModule, "UnmakeableModule", NativeModule);
REGISTER_CLASS(NotAModule, "NotAModule", NSObject);
REGISTER_CLASS(ProbeModulesProvider, "LatticeModulesProvider", ModulesProviderBase);
