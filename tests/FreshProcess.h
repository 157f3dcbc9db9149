#pragma once
// fresh_process::run: runs a test's checks in a new process of its own, for a
// test of what happens first in a process (a run-once registry's first call,
// a table that only grows), so that it holds however the tests are run: one
// test a process, or all of them in one process, shuffled and repeated.
//
// The test program is started again for the calling test alone (the
// "threadsafe" death-test style: a new program image, not a copy of this
// process); there the test runs up to this call, runs `checks` and ends. The
// calling test fails when a check failed or the new process did not end
// normally, and its failure shows the failed checks' messages. A check may
// use every EXPECT_ and ASSERT_ macro.
//
//   TEST(ComponentViewRegistryTest, FirstCallBuildsTheMap) {
//     fresh_process::run([] { EXPECT_EQ(lookups(), 0u); ... });
//   }

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace fresh_process {

namespace detail {

// Ends the new process: status 0 when the test has no failure, else 1, after
// writing each failure to standard error, which the calling test shows.
[[noreturn]] inline void exitWithOutcome() {
  const testing::TestResult& result =
      *testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = 0; i < result.total_part_count(); ++i) {
    const testing::TestPartResult& part = result.GetTestPartResult(i);
    if (part.failed()) {
      std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?",
                   part.line_number(), part.message());
    }
  }
  std::fflush(stderr);
  std::exit(result.Failed() ? 1 : 0);
}

}  // namespace detail

inline void run(const std::function<void()>& checks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        checks();
        detail::exitWithOutcome();
      },
      testing::ExitedWithCode(0), "")
      << "checks that ran in a new process of their own failed";
}

}  // namespace fresh_process
