#pragma once
// Runs the built app as a separate process and captures what it printed.

#include <filesystem>
#include <string>
#include <vector>

namespace apptest {

struct AppRun {
  int status = -1;          // exit status, or 128 + signal when killed by one
  std::string out;          // standard output
  std::string err;          // standard error
  long maxResidentKiB = 0;  // the process's peak resident memory
};

// Runs `executable` with `arguments`, no standard input, and waits for it.
AppRun runProcess(const std::filesystem::path& executable,
                  const std::vector<std::string>& arguments);

// The app inside its application bundle, as built.
std::filesystem::path builtApp();

}  // namespace apptest
