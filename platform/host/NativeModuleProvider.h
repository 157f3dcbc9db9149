#pragma once
// NativeModuleProvider: the protocol of an object that makes a native module
// for the JavaScript host. The host tests "answers provideModule" with a
// dynamic_cast to this interface.

#include "platform/runtime/NSObject.h"

class NativeModuleProvider {
 public:
  virtual ~NativeModuleProvider() = default;

  // A new instance of the module this provider makes.
  virtual Ref<NSObject> provideModule() = 0;
};

inline constexpr std::string_view NativeModuleProviderProtocolName = "NativeModuleProvider";
