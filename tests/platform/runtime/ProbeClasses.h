#pragma once
// Classes that live in a library of their own which no test code refers to.

#include "platform/runtime/NSObject.h"

namespace probe {

class ProbeBase : public NSObject {
 public:
  static const ClassInfo classInfo;
  virtual int kind() const = 0;
};

class ProbeLeaf : public ProbeBase {
 public:
  static const ClassInfo classInfo;
  int kind() const override { return 7; }
};

class ProbeRefusing : public NSObject {
 public:
  static const ClassInfo classInfo;
  static Ref<ProbeRefusing> create() { return nullptr; }
};

}  // namespace probe
