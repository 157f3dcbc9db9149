#pragma once
// AnyHashable: a dictionary key erased to a hashable value. Keys of the
// platform's typed key kinds (launch-option keys, ...) become their raw text.
// The host's dictionaries are keyed by it.

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/foundation/Value.h"

class AnyHashable {
 public:
  explicit AnyHashable(std::string base) : rawValue(std::move(base)) {}

  const std::string& base() const { return rawValue; }

  friend bool operator==(const AnyHashable&, const AnyHashable&) = default;

 private:
  std::string rawValue;
};

template <>
struct std::hash<AnyHashable> {
  std::size_t operator()(const AnyHashable& key) const noexcept {
    return std::hash<std::string>{}(key.base());
  }
};

// The host's dictionary form: keys erased to AnyHashable, values unchanged.
using AnyHashableDictionary = std::unordered_map<AnyHashable, Value>;
