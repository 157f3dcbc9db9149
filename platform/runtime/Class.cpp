#include "platform/runtime/Class.h"

#include <algorithm>
#include <bit>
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

// An open-addressing index over the class table, built on the first lookup
// and sized from the table so that it is at most half full: probe sequences
// stay short and the index takes a few pages, not a fixed large array. Each
// slot keeps the name's full hash, so a probe dereferences a class only when
// the hash already matches.
struct IndexSlot {
  std::uint64_t hash;
  Class cls;
};

struct ClassIndex {
  const IndexSlot* slots = nullptr;  // lives, like the classes, as long as the process
  std::size_t mask = 0;
};

constinit ClassIndex classIndex;
constinit dispatch_once_t indexOnce;

__extension__ using Product = unsigned __int128;

// The two halves of the full product, folded: every input bit reaches every
// output bit in one multiplication.
std::uint64_t foldedProduct(std::uint64_t a, std::uint64_t b) {
  const Product product = static_cast<Product>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

std::uint64_t load64(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

std::uint64_t load32(const char* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

constexpr std::uint64_t HashSeed = 0xA0761D6478BD642FULL;
constexpr std::uint64_t HashSpread = 0xE7037ED1A0B428DBULL;

// Runtime names are short identifiers, mostly 8 to 40 bytes. A name of up to
// 16 bytes is read as two (possibly overlapping) words and hashed with one
// multiplication; a longer one takes one more per 16 bytes.
std::uint64_t hashName(std::string_view name) {
  const char* bytes = name.data();
  const std::size_t size = name.size();
  std::uint64_t seed = HashSeed ^ size;
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  if (size <= 16) {
    if (size >= 8) {
      first = load64(bytes);
      last = load64(bytes + size - 8);
    } else if (size >= 4) {
      first = load32(bytes);
      last = load32(bytes + size - 4);
    } else if (size > 0) {
      first = (std::uint64_t{static_cast<unsigned char>(bytes[0])} << 16) |
              (std::uint64_t{static_cast<unsigned char>(bytes[size / 2])} << 8) |
              static_cast<unsigned char>(bytes[size - 1]);
    }
  } else {
    std::size_t remaining = size;
    while (remaining > 16) {
      seed = foldedProduct(load64(bytes) ^ HashSpread, load64(bytes + 8) ^ seed);
      bytes += 16;
      remaining -= 16;
    }
    first = load64(bytes + remaining - 16);
    last = load64(bytes + remaining - 8);
  }
  return foldedProduct(HashSpread ^ size, foldedProduct(first ^ HashSpread, last ^ seed));
}

[[noreturn]] void stopWithClassTableFault(const char* fault, std::string_view name) {
  std::fprintf(stderr, "class table: %s: \"%.*s\"\n", fault, static_cast<int>(name.size()),
               name.data());
  std::abort();
}

void buildIndex() {
  const std::size_t entries =
      static_cast<std::size_t>(__stop_platform_class_table - __start_platform_class_table);
  const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(2 * entries, 16));
  auto* slots = new IndexSlot[capacity]{};
  const std::size_t mask = capacity - 1;
  for (const ClassInfo* const* entry = __start_platform_class_table;
       entry != __stop_platform_class_table; ++entry) {
    const Class cls = *entry;
    if (cls == nullptr) {
      continue;
    }
    if (cls->name.empty()) {
      stopWithClassTableFault("a class has an empty runtime name", cls->name);
    }
    const std::uint64_t hash = hashName(cls->name);
    std::size_t position = hash & mask;
    while (slots[position].cls != nullptr) {
      if (slots[position].hash == hash && slots[position].cls->name == cls->name) {
        stopWithClassTableFault("two classes share the runtime name", cls->name);
      }
      position = (position + 1) & mask;
    }
    slots[position] = IndexSlot{hash, cls};
  }
  classIndex = ClassIndex{slots, mask};
}

}  // namespace

Class NSClassFromString(std::string_view name) {
  if (name.empty()) {
    return nullptr;
  }
  dispatch_once(indexOnce, buildIndex);
  const std::uint64_t hash = hashName(name);
  const IndexSlot* const slots = classIndex.slots;
  const std::size_t mask = classIndex.mask;
  for (std::size_t position = hash & mask;; position = (position + 1) & mask) {
    const IndexSlot& slot = slots[position];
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
