#include "platform/uikit/MainRunLoop.h"

#include <utility>

#include "platform/runtime/NeverDestroyed.h"

MainRunLoop& MainRunLoop::main() {
  // Never destroyed: a thread may still post while the process exits.
  static NeverDestroyed<MainRunLoop> loop;
  return *loop;
}

void MainRunLoop::post(std::function<void()> task) {
  const std::scoped_lock lock(mutex);
  tasks.push_back(std::move(task));
  // Notified under the lock: once it is released, the runner may find the
  // loop idle and its owner may destroy it.
  changed.notify_all();
}

MainRunLoop::PendingWork::PendingWork(MainRunLoop& owner) : loop(&owner) {
  const std::scoped_lock lock(owner.mutex);
  ++owner.pending;
}

MainRunLoop::PendingWork::PendingWork(PendingWork&& other) noexcept
    : loop(std::exchange(other.loop, nullptr)) {}

MainRunLoop::PendingWork::~PendingWork() {
  if (loop == nullptr) {
    return;
  }
  const std::scoped_lock lock(loop->mutex);
  --loop->pending;
  loop->changed.notify_all();
}

void MainRunLoop::runUntilIdle() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [this] { return !tasks.empty() || pending == 0; });
      if (tasks.empty()) {
        return;
      }
      task = std::move(tasks.front());
      tasks.pop_front();
    }
    // Run without the lock: a task may post, or start pending work.
    task();
  }
}
