#pragma once
// ModulesProviderBase: the base of the application's modules provider, the
// class through which the module system learns which native modules the
// JavaScript application may use and which app-delegate subscribers take part
// in the application's callbacks.
//
// The module system finds the application's provider by the fixed runtime
// name ModulesProviderClassName, at image load, makes one instance and
// registers its own subscriber, then the provider's subscribers, then its
// host-delegate handlers. When the host starts a JavaScript application it
// asks a provider for the module list and the entitlements.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/modules/SigningEntitlements.h"
#include "platform/runtime/NSObject.h"

// The module system's short name, and the runtime name it looks the
// application's provider up by.
inline constexpr std::string_view ModuleSystemShortName = "Lattice";
inline constexpr std::string_view ModulesProviderClassName = "LatticeModulesProvider";

// A native module type and the name to offer it under; with no name the
// module's own declared name is used. No name is not an empty name.
struct ModuleRegistration {
  Class moduleType;
  std::optional<std::string> name;
  friend bool operator==(const ModuleRegistration&, const ModuleRegistration&) = default;
};

using ModuleRegistrationList = std::vector<ModuleRegistration>;
using SubscriberTypeList = std::vector<Class>;
using HostDelegateHandlerList = std::vector<std::pair<std::string, Class>>;

class ModulesProviderBase : public NSObject {
 public:
  static const ClassInfo classInfo;

  virtual ModuleRegistrationList moduleClasses() const { return {}; }
  virtual SubscriberTypeList appDelegateSubscribers() const { return {}; }
  virtual HostDelegateHandlerList hostDelegateHandlers() const { return {}; }
  virtual SigningEntitlements signingEntitlements() const {
    return SigningEntitlements::fromJSON("{}");
  }
};
