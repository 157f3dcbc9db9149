/*
 * Runs the built app as a child whose standard input is /dev/null and whose standard output and
 * error go to pipes. collect then drains both pipes until each ends, and reaps the child with
 * wait4 for its status and peak memory. Two runProcess forms start the child with posix_spawn, one
 * of them with a deadline after which readAll kills it. The ProcessSetup form forks by hand so
 * that the child can change its limit and outputs before execv.
 */
#include "tests/app/AppProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <optional>
#include <stdexcept>

extern char** environ;

namespace apptest {
namespace {

using Clock = std::chrono::steady_clock;

// No deadline.
constexpr Clock::time_point Never = Clock::time_point::max();

// Reads both pipes to their ends. Past `deadline` the process is killed (its
// pipes then end) and `timedOut` set.
void readAll(int outFd, int errFd, std::string& out, std::string& err, pid_t pid,
             Clock::time_point deadline, bool& timedOut) {
  // A pipe that ends gets fd -1, which poll skips, and open counts down; the loop ends only when
  // both pipes have ended.
  std::array<pollfd, 2> fds{pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
  int open = 2;
  std::array<char, 65536> buffer;
  while (open > 0) {
    // -1 blocks until something arrives; once timedOut is set the child has been killed, so the
    // deadline is no longer checked and the loop only waits for the pipes to end.
    int wait = -1;
    if (deadline != Never && !timedOut) {
      // Rounded up, so 0.4 ms left becomes a 1 ms wait rather than 0, which would kill the child
      // before its deadline.
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) {
        kill(pid, SIGKILL);
        timedOut = true;
      } else {
        wait = static_cast<int>(left);
      }
    }
    const int ready = poll(fds.data(), fds.size(), wait);
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw std::runtime_error("poll failed");
    }
    for (pollfd& fd : fds) {
      if (fd.fd < 0 || fd.revents == 0) {
        continue;
      }
      // End of file and a read error both close that end; a hang-up with no data left reads 0.
      const ssize_t n = read(fd.fd, buffer.data(), buffer.size());
      if (n > 0) {
        (fd.fd == outFd ? out : err).append(buffer.data(), static_cast<std::size_t>(n));
      } else {
        close(fd.fd);
        fd.fd = -1;
        --open;
      }
    }
  }
}

// Reads what the started process `pid` prints on the pipes' reading ends,
// then waits for it: its status, output and peak memory.
AppRun collect(pid_t pid, int outFd, int errFd, Clock::time_point deadline) {
  AppRun run;
  readAll(outFd, errFd, run.out, run.err, pid, deadline, run.timedOut);
  int waitStatus = 0;
  rusage usage{};
  // Called only after both pipes have ended; on Linux ru_maxrss is in KiB, which is the unit
  // AppRun stores.
  wait4(pid, &waitStatus, 0, &usage);
  run.maxResidentKiB = usage.ru_maxrss;
  // A child killed by SIGKILL (9), as on a timeout, reports 137.
  run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  return run;
}

AppRun spawnAndRead(const std::filesystem::path& executable,
                    const std::vector<std::string>& arguments,
                    std::optional<std::chrono::milliseconds> limit) {
  int outPipe[2];
  int errPipe[2];
  // Close-on-exec, so that a process started meanwhile from another thread
  // does not hold this one's pipes open.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);

  const std::string program = executable.string();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its write ends before reading: while it still held them, the pipes would
  // never reach end of file, and readAll would block even after the child exited.
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    throw std::runtime_error("cannot start " + program);
  }

  return collect(pid, outPipe[0], errPipe[0], limit ? Clock::now() + *limit : Never);
}

}  // namespace

AppRun runProcess(const std::filesystem::path& executable,
                  const std::vector<std::string>& arguments) {
  return spawnAndRead(executable, arguments, std::nullopt);
}

AppRun runProcess(const std::filesystem::path& executable,
                  const std::vector<std::string>& arguments, std::chrono::milliseconds limit) {
  return spawnAndRead(executable, arguments, limit);
}

AppRun runProcess(const std::filesystem::path& executable,
                  const std::vector<std::string>& arguments, const ProcessSetup& setup) {
  using Output = ProcessSetup::Output;
  // Close-on-exec, so that the app holds only the ends it is given.
  int outPipe[2];
  int errPipe[2];
  int gonePipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0 ||
      pipe2(gonePipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  // The reading end is closed at once, so in ReaderGone mode the child's first write to standard
  // output meets a pipe with no reader.
  close(gonePipe[0]);

  // Everything the child needs is made before the fork: after it, the child
  // calls only what is safe there.
  const std::string program = executable.string();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    if (setup.addressSpaceLimit) {
      // Soft and hard limits are equal, so the app cannot raise the limit without privilege.
      const rlimit limit{*setup.addressSpaceLimit, *setup.addressSpaceLimit};
      if (setrlimit(RLIMIT_AS, &limit) != 0) {
        // Status 127 also follows a failed execv, so both ways of failing before the app runs look
        // alike.
        _exit(127);
      }
    }
    // An ignored SIGPIPE stays ignored across execv, so a test runner that ignores it would turn
    // ReaderGone writes into EPIPE errors instead of the signal the tests expect.
    signal(SIGPIPE, SIG_DFL);
    // dup2 leaves the copy at standard input without close-on-exec, so the copy survives execv
    // while the opened original and every pipe end are closed there.
    dup2(open("/dev/null", O_RDONLY | O_CLOEXEC), STDIN_FILENO);
    switch (setup.output) {
      case Output::Captured:
        dup2(outPipe[1], STDOUT_FILENO);
        break;
      case Output::FullDevice:
        dup2(open("/dev/full", O_WRONLY | O_CLOEXEC), STDOUT_FILENO);
        break;
      case Output::Closed:
        // Writes to descriptor 1 then fail with EBADF.
        close(STDOUT_FILENO);
        break;
      case Output::ReaderGone:
        dup2(gonePipe[1], STDOUT_FILENO);
        break;
    }
    dup2(errPipe[1], STDERR_FILENO);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  close(gonePipe[1]);

  // This form has no deadline, so an app that hangs also blocks the test.
  return collect(pid, outPipe[0], errPipe[0], Never);
}

std::filesystem::path builtApp() {
  return QUARVEL_APP_PATH;
}

}  // namespace apptest
