// Whole-process timing and peak memory: the app, started with the events
// given on the command line, against programs that do nothing, as processes.
//
// Wall time. Every round runs each command once, always in the same order
// (A B C D, A B C D, ...), so a change of load or clock speed during the run
// hits all of them alike. A run is timed with CLOCK_MONOTONIC from just
// before posix_spawn to the return of wait4; the standard streams are
// /dev/null. A ratio is the median, over the rounds, of the command's time in
// that round divided by the floor's time in the same round; its spread is the
// interquartile range of those round-by-round ratios.
//
// Peak memory. The high-water mark of the program's own address space
// (VmHWM), read when it exits: the harness traces the program and stops it
// at its exit, before its memory is released. The rusage of wait4 is no
// measure here: when a process replaces its program, the kernel folds the
// resident size of the address space it had before into ru_maxrss, and a
// posix_spawn child had the harness's. The figure is the median of
// --memory-runs runs, again interleaved.
//
// The floors: an empty program linked dynamically against the C library
// alone, the same program as a static position-independent executable, and
// a program that starts one thread, takes one message from it and joins it.
//
// Usage: process_bench [--rounds N] [--warmup N] [--memory-runs N] -- APP [ARG...]
// Exit status: 0 when every target is met, 1 when one is not, 2 when the
// harness cannot measure (bad usage, a command that fails).

#include <fcntl.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

// ---------------------------------------------------------------------------
// What is run and what is judged.

struct Command {
  std::string label;
  std::vector<std::string> arguments;  // the program's path first
};

enum CommandIndex : std::size_t { EmptyDynamic, EmptyStaticPie, ThreadHandoff, App, CommandCount };

enum class Measure { WallTime, PeakMemory };

struct Comparison {
  Measure measure;
  CommandIndex figure;
  CommandIndex floor;
  std::optional<double> target;  // the highest ratio that meets it; none: shown for scale
};

constexpr std::array Comparisons{
    Comparison{Measure::WallTime, App, EmptyDynamic, 1.30},
    Comparison{Measure::PeakMemory, App, EmptyDynamic, 1.15},
    Comparison{Measure::WallTime, App, EmptyStaticPie, std::nullopt},
    Comparison{Measure::PeakMemory, App, EmptyStaticPie, std::nullopt},
    Comparison{Measure::WallTime, EmptyStaticPie, EmptyDynamic, std::nullopt},
    Comparison{Measure::WallTime, ThreadHandoff, EmptyDynamic, std::nullopt},
};

struct Options {
  std::size_t rounds = 600;
  std::size_t warmupRounds = 30;
  std::size_t memoryRuns = 51;
  std::vector<std::string> app;
};

// ---------------------------------------------------------------------------
// Running.

[[noreturn]] void stop(const std::string& why) {
  std::fprintf(stderr, "process_bench: %s\n", why.c_str());
  std::exit(2);
}

std::string describeStatus(int status) {
  if (WIFEXITED(status)) {
    return "exit status " + std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status)) {
    return "signal " + std::to_string(WTERMSIG(status));
  }
  return "status " + std::to_string(status);
}

std::vector<char*> argumentVector(const Command& command) {
  std::vector<char*> argv;
  for (const std::string& argument : command.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  return argv;
}

double nowNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Standard input, output and error on /dev/null for every spawned program.
class QuietStreams {
 public:
  QuietStreams() {
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  QuietStreams(const QuietStreams&) = delete;
  QuietStreams& operator=(const QuietStreams&) = delete;
  ~QuietStreams() { posix_spawn_file_actions_destroy(&actions); }

  const posix_spawn_file_actions_t* get() const { return &actions; }

 private:
  posix_spawn_file_actions_t actions;
};

// The wall time of one run of `command`, in nanoseconds.
double timedRun(const Command& command, const QuietStreams& streams) {
  std::vector<char*> argv = argumentVector(command);
  const double start = nowNanoseconds();
  pid_t child = 0;
  const int error = posix_spawn(&child, argv[0], streams.get(), nullptr, argv.data(), environ);
  if (error != 0) {
    stop("cannot start " + command.arguments[0] + ": " + std::strerror(error));
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    stop("cannot wait for " + command.label + ": " + std::strerror(errno));
  }
  const double end = nowNanoseconds();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    stop(command.label + " ended with " + describeStatus(status));
  }
  return end - start;
}

// The VmHWM of process `pid`, in KiB, or none when it cannot be read.
std::optional<double> highWaterMark(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) {
    return std::nullopt;
  }
  std::optional<double> kib;
  char line[256];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    const std::string_view text = line;
    if (text.starts_with("VmHWM:")) {
      std::string_view number = text.substr(6);
      number.remove_prefix(std::min(number.find_first_not_of(" \t"), number.size()));
      long value = 0;
      if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc{}) {
        kib = static_cast<double>(value);
      }
      break;
    }
  }
  std::fclose(file);
  return kib;
}

// The peak resident memory of one run of `command`, in KiB: the program is
// traced, stopped as it exits and its address space's high-water mark read.
double peakMemoryRun(const Command& command) {
  std::vector<char*> argv = argumentVector(command);
  const pid_t child = fork();
  if (child < 0) {
    stop(std::string("cannot fork: ") + std::strerror(errno));
  }
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || dup2(null, STDIN_FILENO) < 0 || dup2(null, STDOUT_FILENO) < 0 ||
        dup2(null, STDERR_FILENO) < 0 || ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
      _exit(126);
    }
    execve(argv[0], argv.data(), environ);
    _exit(127);
  }
  // The first stop is the new program's start.
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    stop("cannot trace " + command.label + ": " + describeStatus(status));
  }
  ptrace(PTRACE_SETOPTIONS, child, nullptr,
         reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
  ptrace(PTRACE_CONT, child, nullptr, nullptr);
  std::optional<double> peak;
  for (;;) {
    if (waitpid(child, &status, 0) != child) {
      stop("cannot wait for " + command.label + ": " + std::strerror(errno));
    }
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      break;
    }
    long signal = WSTOPSIG(status);
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      peak = highWaterMark(child);
      signal = 0;
    }
    ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(signal));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    stop(command.label + " ended with " + describeStatus(status));
  }
  if (!peak) {
    stop("cannot read the peak memory of " + command.label);
  }
  return *peak;
}

// ---------------------------------------------------------------------------
// Figures.

// The q-quantile of `values` (0.5: the median), interpolating between ranks.
double quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const double rank = q * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(rank);
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

// samples[command][round]
using Samples = std::array<std::vector<double>, CommandCount>;

std::vector<double> roundRatios(const Samples& samples, CommandIndex figure, CommandIndex floor) {
  std::vector<double> ratios;
  for (std::size_t round = 0; round < samples[figure].size(); ++round) {
    ratios.push_back(samples[figure][round] / samples[floor][round]);
  }
  return ratios;
}

std::size_t parseCount(std::string_view flag, const char* text) {
  std::size_t value = 0;
  const std::string_view digits = text == nullptr ? "" : text;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size() || value == 0) {
    stop(std::string(flag) + " needs a positive count");
  }
  return value;
}

Options parseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--") {
      ++i;
      break;
    }
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (flag == "--rounds") {
      options.rounds = parseCount(flag, value);
    } else if (flag == "--warmup") {
      options.warmupRounds = parseCount(flag, value);
    } else if (flag == "--memory-runs") {
      options.memoryRuns = parseCount(flag, value);
    } else {
      stop("unknown option \"" + std::string(flag) + "\"; usage: process_bench [--rounds N] " +
           "[--warmup N] [--memory-runs N] -- APP [ARG...]");
    }
    ++i;
  }
  for (; i < argc; ++i) {
    options.app.emplace_back(argv[i]);
  }
  if (options.app.empty()) {
    stop("no app to measure; usage: process_bench [options] -- APP [ARG...]");
  }
  if (options.rounds < 300) {
    stop("--rounds must be at least 300, for medians that hold");
  }
  return options;
}

const char* measureName(Measure measure) {
  return measure == Measure::WallTime ? "wall time" : "peak memory";
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parseOptions(argc, argv);
  const std::array<Command, CommandCount> commands{
      Command{"empty C program (dynamic)", {QUARVEL_EMPTY_PROGRAM}},
      Command{"empty static PIE", {QUARVEL_EMPTY_STATIC_PIE}},
      Command{"thread handoff program", {QUARVEL_THREAD_HANDOFF_PROGRAM}},
      Command{"the app, demo events", options.app},
  };

  const QuietStreams streams;
  Samples wall;
  for (std::size_t round = 0; round < options.warmupRounds + options.rounds; ++round) {
    for (std::size_t c = 0; c < CommandCount; ++c) {
      const double nanoseconds = timedRun(commands[c], streams);
      if (round >= options.warmupRounds) {
        wall[c].push_back(nanoseconds);
      }
    }
  }
  Samples memory;
  for (std::size_t run = 0; run < options.memoryRuns; ++run) {
    for (std::size_t c = 0; c < CommandCount; ++c) {
      memory[c].push_back(peakMemoryRun(commands[c]));
    }
  }

  std::printf(
      "Whole process: %zu rounds after %zu warm-up rounds, the commands interleaved\n"
      "round by round, standard streams on /dev/null; peak memory: VmHWM at exit,\n"
      "median of %zu interleaved runs. Ratios: medians of round-by-round ratios,\n"
      "spread: their interquartile range.\n\n",
      options.rounds, options.warmupRounds, options.memoryRuns);
  std::printf("%-28s %12s %10s %10s %14s\n", "command", "wall median", "min", "max", "peak memory");
  for (std::size_t c = 0; c < CommandCount; ++c) {
    const auto& times = wall[c];
    std::printf("%-28s %9.3f ms %7.3f ms %7.3f ms %10.0f KiB\n", commands[c].label.c_str(),
                quantile(times, 0.5) / 1e6, *std::min_element(times.begin(), times.end()) / 1e6,
                *std::max_element(times.begin(), times.end()) / 1e6, quantile(memory[c], 0.5));
  }
  std::printf("  the app: %s", options.app[0].c_str());
  for (std::size_t i = 1; i < options.app.size(); ++i) {
    std::printf(" %s", options.app[i].c_str());
  }
  std::printf("\n\n");

  std::printf("%-40s %-28s %7s %15s %8s  %s\n", "figure", "floor", "ratio", "spread", "target",
              "met");
  bool allMet = true;
  for (const Comparison& comparison : Comparisons) {
    const Samples& samples = comparison.measure == Measure::WallTime ? wall : memory;
    const std::vector<double> ratios = roundRatios(samples, comparison.figure, comparison.floor);
    const double ratio = quantile(ratios, 0.5);
    const std::string figure =
        commands[comparison.figure].label + ", " + measureName(comparison.measure);
    char spread[32];
    std::snprintf(spread, sizeof spread, "%.2fx-%.2fx", quantile(ratios, 0.25),
                  quantile(ratios, 0.75));
    char target[16] = "-";
    const char* verdict = "(for scale)";
    if (comparison.target) {
      std::snprintf(target, sizeof target, "<= %.2fx", *comparison.target);
      const bool met = ratio <= *comparison.target;
      verdict = met ? "met" : "NOT MET";
      allMet = allMet && met;
    }
    std::printf("%-40s %-28s %6.2fx %15s %8s  %s\n", figure.c_str(),
                commands[comparison.floor].label.c_str(), ratio, spread, target, verdict);
  }
  return allMet ? 0 : 1;
}
