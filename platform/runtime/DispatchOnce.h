#pragma once
// Run-once: dispatch_once_t and dispatch_once.
//
//   static constinit dispatch_once_t onceToken;
//   dispatch_once(onceToken, [] { buildTheTable(); });
//
// dispatch_once_t is one machine word, zero at compile time, so a predicate at
// namespace scope is ready before any code runs and needs no destructor.
//
// dispatch_once(predicate, block)
//   Runs `block` exactly once for the life of `predicate`. A caller that
//   arrives while the block runs on another thread waits until it has finished
//   and then sees everything the block wrote. After the first run the call is a
//   single acquire load. A call on the same predicate from inside its own block
//   stops the process with a message naming the fault instead of hanging. If
//   the block throws, the predicate goes back to "not run" and the exception
//   propagates, so a later call tries again.

#include <atomic>
#include <cstdint>

struct dispatch_once_t {
  std::atomic<std::uintptr_t> state{0};
};
static_assert(sizeof(dispatch_once_t) == sizeof(void*), "a predicate is one machine word");

namespace dispatch_detail {

inline constexpr std::uintptr_t NotRun = 0;
inline constexpr std::uintptr_t Running = 1;
inline constexpr std::uintptr_t Done = 2;

void runOnceSlow(dispatch_once_t& predicate, void (*invoke)(void*), void* context);

}  // namespace dispatch_detail

template <class Block>
inline void dispatch_once(dispatch_once_t& predicate, Block&& block) {
  if (predicate.state.load(std::memory_order_acquire) == dispatch_detail::Done) [[likely]] {
    return;
  }
  auto call = [&block] { block(); };
  dispatch_detail::runOnceSlow(
      predicate, [](void* context) { (*static_cast<decltype(call)*>(context))(); }, &call);
}
