#pragma once
// NSObject: the root of every platform and app class.
//
// Objects are made with std::make_shared and held as Ref<T>; they are never
// copied. Protocols are abstract interfaces, and "responds to" is a
// dynamic_cast to the interface, which needs the virtual destructor here.

#include "platform/runtime/Class.h"

class NSObject {
 public:
  static const ClassInfo classInfo;

  NSObject() = default;
  virtual ~NSObject() = default;
  NSObject(const NSObject&) = delete;
  NSObject& operator=(const NSObject&) = delete;
};
