/*
 * Tests the main run loop. Tasks run in the order posted, including tasks posted while others run.
 * runUntilIdle keeps running while any pending-work token taken from beginPendingWork is alive.
 * Work posted from other threads still runs on the thread that called runUntilIdle.
 */
#include "platform/uikit/MainRunLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(MainRunLoopTest, RunsTasksInPostOrderIncludingTasksPostedByTasks) {
  MainRunLoop loop;
  std::vector<std::string> ran;
  loop.post([&] {
    ran.push_back("a");
    loop.post([&] { ran.push_back("c"); });
  });
  loop.post([&] { ran.push_back("b"); });
  loop.runUntilIdle();
  // "a" posts "c" while running, but "b" was already queued, so "c" runs last.
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(MainRunLoopTest, ReturnsAtOnceWhenNothingIsQueuedOrPending) {
  MainRunLoop loop;
  loop.runUntilIdle();
  loop.post([] {});
  loop.runUntilIdle();
  loop.runUntilIdle();
}

TEST(MainRunLoopTest, WaitsForPendingWorkOfOtherThreadsToPost) {
  MainRunLoop loop;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> ran;
  bool allOnMainThread = true;
  std::vector<std::thread> workers;
  for (int worker = 0; worker < 4; ++worker) {
    // The token is taken on this thread when the lambda is built, before runUntilIdle starts, so
    // the loop cannot find an idle moment before a worker has posted.
    workers.emplace_back([&, worker, pending = loop.beginPendingWork()] {
      for (int i = 0; i < 50; ++i) {
        loop.post([&, worker, i] {
          // No lock is needed because every task must run on the main thread, which the flag
          // itself confirms.
          allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
          ran.push_back(worker * 1000 + i);
        });
      }
    });
  }
  loop.runUntilIdle();
  EXPECT_EQ(ran.size(), 200u);
  EXPECT_TRUE(allOnMainThread);
  // Each thread's tasks run in the order that thread posted them.
  std::vector<int> lastOf(4, -1);
  for (const int entry : ran) {
    // An entry is worker times 1000 plus the task number, so 2049 is worker 2, task 49, and it
    // must exceed that worker's last number.
    EXPECT_GT(entry % 1000, lastOf[entry / 1000]);
    lastOf[entry / 1000] = entry % 1000;
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
}

TEST(MainRunLoopTest, PendingWorkStartedByATaskKeepsTheLoopRunning) {
  // Uses the shared main loop rather than a local one.
  MainRunLoop& loop = MainRunLoop::main();
  std::thread worker;
  bool reported = false;
  loop.post([&] {
    // The token is taken inside a running task, and it must keep runUntilIdle going until the
    // worker's post has run.
    worker = std::thread([&loop, &reported, pending = loop.beginPendingWork()] {
      loop.post([&reported] { reported = true; });
    });
  });
  loop.runUntilIdle();
  EXPECT_TRUE(reported);
  worker.join();
}

}  // namespace
