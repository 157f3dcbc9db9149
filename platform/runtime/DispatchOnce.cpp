/*
 * One thread wins the move from NotRun to Running and runs the block; others sleep on the atomic
 * until it leaves Running; a thread-local chain of running predicates turns a self-call into a
 * stop, not a deadlock.
 */
#include "platform/runtime/DispatchOnce.h"

#include <cstdio>
#include <cstdlib>

namespace dispatch_detail {
namespace {

// The predicates whose blocks this thread is running, innermost first. The
// nodes live on the stack of runOnceSlow.
struct RunningBlock {
  const dispatch_once_t* predicate;
  const RunningBlock* outer;
};

// Nested blocks on other predicates push onto this chain; each frame pops its own node.
thread_local const RunningBlock* blocksRunningOnThisThread = nullptr;

[[noreturn]] void stopOnReentry() {
  std::fputs(
      "dispatch_once: a block called dispatch_once on its own predicate; this would wait "
      "for itself forever, so the process stops\n",
      stderr);
  std::abort();
}

bool isRunningOnThisThread(const dispatch_once_t& predicate) {
  for (const RunningBlock* block = blocksRunningOnThisThread; block != nullptr;
       block = block->outer) {
    if (block->predicate == &predicate) {
      return true;
    }
  }
  return false;
}

// The release store publishes the block's writes to callers' acquire loads; notify_all wakes every
// waiter.
void finish(dispatch_once_t& predicate, std::uintptr_t state) {
  predicate.state.store(state, std::memory_order_release);
  predicate.state.notify_all();
}

}  // namespace

void runOnceSlow(dispatch_once_t& predicate, void (*invoke)(void*), void* context) {
  for (;;) {
    std::uintptr_t state = predicate.state.load(std::memory_order_acquire);
    if (state == Done) {
      return;
    }
    if (state == Running) {
      if (isRunningOnThisThread(predicate)) {
        stopOnReentry();
      }
      predicate.state.wait(Running, std::memory_order_acquire);
      continue;
    }
    // A failed exchange means another thread changed the state first; the loop reads it again.
    if (!predicate.state.compare_exchange_strong(state, Running, std::memory_order_acquire,
                                                 std::memory_order_acquire)) {
      continue;
    }
    const RunningBlock running{&predicate, blocksRunningOnThisThread};
    blocksRunningOnThisThread = &running;
    try {
      invoke(context);
    } catch (...) {
      blocksRunningOnThisThread = running.outer;
      finish(predicate, NotRun);
      throw;
    }
    blocksRunningOnThisThread = running.outer;
    finish(predicate, Done);
    return;
  }
}

}  // namespace dispatch_detail
