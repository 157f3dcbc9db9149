#pragma once
// MainRunLoop: the main thread's run loop. Any thread may post a task to it;
// the main thread runs the tasks in the order they were posted.
//
// Work that runs on another thread and will post back holds a PendingWork
// token meanwhile, so that "idle" means: nothing queued and nothing on its
// way. Tests and UIApplicationMain drive the loop with
// runUntilIdle; nothing waits on the wall clock.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

class MainRunLoop {
 public:
  // The process's main run loop; never destroyed.
  static MainRunLoop& main();

  // Queues `task` to run on the main thread. Safe from any thread.
  void post(std::function<void()> task);

  // Keeps the loop from being idle until the token is destroyed.
  class PendingWork {
   public:
    explicit PendingWork(MainRunLoop& owner);
    PendingWork(PendingWork&& other) noexcept;
    PendingWork(const PendingWork&) = delete;
    PendingWork& operator=(const PendingWork&) = delete;
    PendingWork& operator=(PendingWork&&) = delete;
    ~PendingWork();

   private:
    MainRunLoop* loop;
  };
  PendingWork beginPendingWork() { return PendingWork(*this); }

  // Runs queued tasks, waiting for pending work to post, until nothing is
  // queued and nothing is pending. Call on the main thread.
  void runUntilIdle();

 private:
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> tasks;
  std::size_t pending = 0;
};
