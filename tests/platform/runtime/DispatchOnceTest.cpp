/*
 * Tests the once-only call. Under racing threads the block runs once per predicate, and every
 * caller returns only after the block's writes are visible. It also checks that later calls skip
 * the block and that nesting on distinct predicates works. A throwing block leaves the predicate
 * free for a later try, and reentry on the same predicate aborts with a message.
 */
#include "platform/runtime/DispatchOnce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Kept at namespace scope so the captureless nested lambdas of the death test can reach it;
// constinit makes it zero-initialised before any code runs.
constinit dispatch_once_t reentrantPredicate;

class DispatchOnceRaceTest : public testing::TestWithParam<int> {};

// Every round gets a fresh predicate; all threads are released together so
// they race for the first call.
TEST_P(DispatchOnceRaceTest, BlockRunsOncePerRoundAndEveryCallerSeesItsResult) {
  const int threadCount = GetParam();
  constexpr int Rounds = 1000;

  struct Round {
    dispatch_once_t predicate;
    // Plain ints with no lock: reading result after dispatch_once returns is sound only if the
    // call orders the block's writes before every caller's return, which this test checks.
    int runs = 0;     // written only inside the block
    int result = 0;   // written only inside the block
  };
  std::vector<Round> rounds(Rounds);
  std::atomic<int> wrongResults{0};
  // One barrier is reused for every round; each thread arrives once per round.
  std::barrier start(threadCount);

  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t) {
    threads.emplace_back([&] {
      for (Round& round : rounds) {
        // All threads meet here each round, so every round's first call is contested by all of
        // them.
        start.arrive_and_wait();
        dispatch_once(round.predicate, [&round] {
          ++round.runs;
          round.result = 42;
        });
        if (round.result != 42) {
          wrongResults.fetch_add(1);
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }

  EXPECT_EQ(wrongResults.load(), 0);
  for (const Round& round : rounds) {
    // ASSERT stops at the first round whose block ran zero times or more than once.
    ASSERT_EQ(round.runs, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, DispatchOnceRaceTest, testing::Values(2, 8, 64));

TEST(DispatchOnceTest, PredicateStartsAtZeroAndLaterCallsSkipTheBlock) {
  dispatch_once_t predicate;
  // A default-made predicate must read 0, the state meaning not yet run.
  EXPECT_EQ(predicate.state.load(), 0u);
  int runs = 0;
  for (int i = 0; i < 3; ++i) {
    dispatch_once(predicate, [&] { ++runs; });
  }
  EXPECT_EQ(runs, 1);
}

TEST(DispatchOnceTest, NestedBlocksOnDifferentPredicatesRun) {
  dispatch_once_t outer;
  dispatch_once_t inner;
  int runs = 0;
  dispatch_once(outer, [&] {
    dispatch_once(inner, [&] { ++runs; });
    ++runs;
  });
  EXPECT_EQ(runs, 2);
}

TEST(DispatchOnceTest, ThrowingBlockLeavesPredicateForALaterTry) {
  dispatch_once_t predicate;
  EXPECT_THROW(dispatch_once(predicate, [] { throw std::runtime_error("first try fails"); }),
               std::runtime_error);
  // After the throw, the first later call runs its block and the second skips it, so runs ends at
  // 1.
  int runs = 0;
  dispatch_once(predicate, [&] { ++runs; });
  dispatch_once(predicate, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

TEST(DispatchOnceDeathTest, ReentryOnSamePredicateStopsWithMessage) {
  EXPECT_DEATH(dispatch_once(reentrantPredicate,
                             [] { dispatch_once(reentrantPredicate, [] {}); }),
               "dispatch_once: a block called dispatch_once on its own predicate");
}

}  // namespace
