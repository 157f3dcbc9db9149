#pragma once
// NativeModule: the base of the module system's native modules. A module
// declares the JavaScript name it is offered under when its registration
// names none.

#include <string_view>

#include "platform/runtime/NSObject.h"

class NativeModule : public NSObject {
 public:
  static const ClassInfo classInfo;

  virtual std::string_view declaredName() const = 0;
};
