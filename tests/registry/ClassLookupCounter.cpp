#include "ClassLookupCounter.h"

#include <atomic>

#include "platform/runtime/Class.h"

namespace {

constinit std::atomic<std::size_t> lookupCount{0};
constinit std::atomic<const char*> hiddenName{nullptr};

}  // namespace

// The link option --wrap sends every call of NSClassFromString from other
// object files here, and names the runtime's own definition __real_.
extern "C" Class __real__Z17NSClassFromStringSt17basic_string_viewIcSt11char_traitsIcEE(
    std::string_view name);

extern "C" Class __wrap__Z17NSClassFromStringSt17basic_string_viewIcSt11char_traitsIcEE(
    std::string_view name) {
  lookupCount.fetch_add(1, std::memory_order_relaxed);
  const char* hidden = hiddenName.load(std::memory_order_acquire);
  if (hidden != nullptr && name == hidden) {
    return nullptr;
  }
  return __real__Z17NSClassFromStringSt17basic_string_viewIcSt11char_traitsIcEE(name);
}

namespace class_lookup_counter {

std::size_t lookups() {
  return lookupCount.load(std::memory_order_relaxed);
}

void hideClass(const char* name) {
  hiddenName.store(name, std::memory_order_release);
}

}  // namespace class_lookup_counter
