#pragma once
// Runs the built app as a separate process and captures what it printed.

#include <chrono>
#include <filesystem>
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

// The app inside its application bundle, as built.
std::filesystem::path builtApp();

}  // namespace apptest
