#pragma once
// Classes that live in a library of their own which no test code refers to.

#include <array>
#include <string_view>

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

// Registered names of every length the lookup reads in its own way: fewer
// than 4 bytes, one or two half-words, one or two (overlapping) words, and
// names that take one or more 16-byte steps before their last two words.
inline constexpr std::array<std::string_view, 13> LengthProbeNames{
    "P",
    "Pq",
    "Pqr",
    "Pqrs",
    "Pqrs.uv",
    "Pqrs.uvw",
    "Pqrs.uvwxyz",
    "Pqrs.uvwxyzABCDE",
    "Pqrs.uvwxyzABCDEF",
    "Pqrs.uvwxyzABCDEFGHIJKLMNOPQRSTU",
    "Pqrs.uvwxyzABCDEFGHIJKLMNOPQRSTUV",
    "Pqrs.uvwxyzABCDEFGHIJKLMNOPQRSTUVW",
    "Pqrs.uvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
};

}  // namespace probe
