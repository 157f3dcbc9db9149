#pragma once
// Runs the built app as a separate process and captures what it printed.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

struct AppRun {
  int status = -1;          // exit status, or 128 + signal when killed by one
  std::string out;          // standard output
  std::string err;          // standard error
  long maxResidentKiB = 0;  // the process's peak resident memory
  bool timedOut = false;    // killed for running past its time limit
};

// Runs `executable` with `arguments`, no standard input, and waits for it.
AppRun runProcess(const std::filesystem::path& executable,
                  const std::vector<std::string>& arguments);

// The same, but a process still running after `limit` is killed (SIGKILL)
// and its run marked as timed out: a hang fails instead of stopping the test.
AppRun runProcess(const std::filesystem::path& executable,
                  const std::vector<std::string>& arguments, std::chrono::milliseconds limit);

// Where the app's standard output goes, and the limit it runs under.
struct ProcessSetup {
  enum class Output {
    Captured,    // a pipe, read into AppRun::out
    FullDevice,  // /dev/full: every write fails with ENOSPC
    Closed,      // no standard output at all
    ReaderGone,  // a pipe whose reading end is already closed
  };
  Output output = Output::Captured;
  // The app's address-space limit (RLIMIT_AS) in bytes, when set.
  std::optional<std::uint64_t> addressSpaceLimit;
};

// Runs `executable` as runProcess does, set up as `setup` says, with SIGPIPE
// at its default whatever the test runner has made of it.
AppRun runProcess(const std::filesystem::path& executable,
                  const std::vector<std::string>& arguments, const ProcessSetup& setup);

// The app inside its application bundle, as built.
std::filesystem::path builtApp();

}  // namespace apptest
