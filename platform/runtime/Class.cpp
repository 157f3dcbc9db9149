#include "platform/runtime/Class.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/runtime/DispatchOnce.h"
#include "platform/runtime/NSObject.h"

// Bounds of the class table section, provided by the linker.
extern "C" const ClassInfo* const __start_platform_class_table[];
extern "C" const ClassInfo* const __stop_platform_class_table[];

namespace {

// An open-addressing index over the class table, built on the first lookup.
// Half full at most, so a probe sequence stays short.
constexpr std::size_t IndexCapacity = 2048;
constexpr std::size_t MaxClasses = IndexCapacity / 2;

struct IndexSlot {
  std::uint64_t hash;
  Class cls;
};

constinit std::array<IndexSlot, IndexCapacity> classIndex{};
constinit dispatch_once_t indexOnce;

std::uint64_t mix(std::uint64_t value) {
  value *= 0x9E3779B97F4A7C15ULL;
  return value ^ (value >> 29);
}

// Eight bytes at a time; the names are short identifiers.
std::uint64_t hashName(std::string_view name) {
  std::uint64_t hash = 0xD6E8FEB86659FD93ULL ^ name.size();
  const char* bytes = name.data();
  std::size_t remaining = name.size();
  while (remaining >= 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    hash = mix(hash ^ word);
    bytes += 8;
    remaining -= 8;
  }
  if (remaining > 0) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, remaining);
    hash = mix(hash ^ word);
  }
  return hash ^ (hash >> 32);
}

[[noreturn]] void stopWithClassTableFault(const char* fault, std::string_view name) {
  std::fprintf(stderr, "class table: %s: \"%.*s\"\n", fault, static_cast<int>(name.size()),
               name.data());
  std::abort();
}

void buildIndex() {
  std::size_t count = 0;
  for (const ClassInfo* const* entry = __start_platform_class_table;
       entry != __stop_platform_class_table; ++entry) {
    const Class cls = *entry;
    if (cls == nullptr) {
      continue;
    }
    if (cls->name.empty()) {
      stopWithClassTableFault("a class has an empty runtime name", cls->name);
    }
    if (++count > MaxClasses) {
      stopWithClassTableFault("more classes than the index holds, at", cls->name);
    }
    const std::uint64_t hash = hashName(cls->name);
    std::size_t position = hash & (IndexCapacity - 1);
    while (classIndex[position].cls != nullptr) {
      if (classIndex[position].hash == hash && classIndex[position].cls->name == cls->name) {
        stopWithClassTableFault("two classes share the runtime name", cls->name);
      }
      position = (position + 1) & (IndexCapacity - 1);
    }
    classIndex[position] = IndexSlot{hash, cls};
  }
}

}  // namespace

Class NSClassFromString(std::string_view name) {
  if (name.empty()) {
    return nullptr;
  }
  dispatch_once(indexOnce, buildIndex);
  const std::uint64_t hash = hashName(name);
  for (std::size_t position = hash & (IndexCapacity - 1);;
       position = (position + 1) & (IndexCapacity - 1)) {
    const IndexSlot& slot = classIndex[position];
    if (slot.cls == nullptr) {
      return nullptr;
    }
    if (slot.hash == hash && slot.cls->name == name) {
      return slot.cls;
    }
  }
}

std::string_view NSStringFromClass(Class cls) {
  if (cls == nullptr) {
    std::fputs("NSStringFromClass: called with no class\n", stderr);
    std::abort();
  }
  return cls->name;
}

Ref<NSObject> makeInstance(Class cls) {
  if (cls == nullptr || cls->factory == nullptr) {
    return nullptr;
  }
  return cls->factory();
}

bool isSubclassOfClass(Class cls, Class ancestor) {
  for (; cls != nullptr; cls = cls->superclass) {
    if (cls == ancestor) {
      return true;
    }
  }
  return false;
}
