// The built app against thousands of malformed command lines made by a seeded
// generator: random known and unknown flags, missing values, values up to the
// kernel's limit for one argument, control bytes, invalid UTF-8,
// percent-encoding edge cases and thousands of events in one run. Whatever
// the command line, the run ends with status 0 or 64 and prints only what
// those promise; the hand-written cases are in HostileInputTest.cpp.
//
// The seed is fixed, so a failure names a case that the next run makes again.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/app/AppProcess.h"

namespace {

using apptest::AppRun;
using apptest::builtApp;
using apptest::runProcess;
using CommandLine = std::vector<std::string>;

constexpr std::uint64_t Seed = 0x5eedc0de20241214;
constexpr std::size_t CommandLineCount = 2000;
// The app of a sanitizer build takes a hundred times as long to start and
// end (shadow memory, the leak check); there every 20th command line runs,
// the same ones each time.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t RunEvery = 20;
#else
constexpr std::size_t RunEvery = 1;
#endif
// The kernel refuses an argument of MAX_ARG_STRLEN (131072) bytes or more,
// its terminating NUL included.
constexpr std::size_t LongestArgument = 131072 - 1;
// Far above any run's time: a run still going then has hung.
constexpr std::chrono::seconds ProcessTimeLimit{20};

constexpr int ExitOK = 0;
constexpr int ExitUsage = 64;

// The "who: " of every account line the platform writes.
constexpr std::array<std::string_view, 13> AccountPrefixes{"launch: ",
                                                           "window: ",
                                                           "host: ",
                                                           "modules: ",
                                                           "links: ",
                                                           "linking: ",
                                                           "event: ",
                                                           "open-url: ",
                                                           "continue-activity: ",
                                                           "background-session: ",
                                                           "restoration: ",
                                                           "page-activities: ",
                                                           "file-system: "};

constexpr std::string_view LastAccountLine = "event: terminate";

constexpr std::array<std::string_view, 10> ValueFlags{
    "--launch-url",  "--launch-source",     "--launch-activity", "--screen",
    "--open-url",    "--source-app",        "--annotation",      "--continue-activity",
    "--webpage-url", "--background-session"};
constexpr std::array<std::string_view, 7> PlainFlags{
    "--launch-empty",     "--become-active",  "--resign-active", "--enter-background",
    "--enter-foreground", "--memory-warning", "--open-in-place"};
constexpr std::array<std::string_view, 5> LifecycleFlags{"--become-active", "--resign-active",
                                                         "--enter-background", "--enter-foreground",
                                                         "--memory-warning"};
constexpr std::array<std::string_view, 12> UnknownFlags{"--no-such-flag",
                                                        "--open-url=https://quarvel.example/",
                                                        "--OPEN-URL",
                                                        "---open-url",
                                                        "--",
                                                        "--launch",
                                                        "--help-me",
                                                        "-h",
                                                        "-",
                                                        "--become-active ",
                                                        "--\xff",
                                                        "--open-url\n"};

constexpr std::array<std::string_view, 10> GoodURLs{"https://quarvel.example/items/42",
                                                    "quarvel://start",
                                                    "file:///tmp/a%20b",
                                                    "file://localhost/etc/hosts",
                                                    "file://elsewhere/x",
                                                    "mailto:someone@quarvel.example",
                                                    "HTTPS://QUARVEL.EXAMPLE/%E2%82%AC",
                                                    "urn:isbn:0451450523",
                                                    "http://[::1]:8080/p?q=1#f",
                                                    "a:"};
constexpr std::array<std::string_view, 16> PercentEdges{
    "%",      "%4",     "%zz", "%00", "%0A", "%0d%0a", "%25",  "%%",
    "%E2%82", "%C0%AF", "%FF", "%2F", "%G1", "%a",     "%25%", "%1b%5B2J"};
constexpr std::array<std::string_view, 9> ControlTexts{"x\nevent: terminate",
                                                       "a\r\nlaunch: answered yes",
                                                       "\nerror: forged",
                                                       "\x1b[2J\x1b[H",
                                                       "tab\there",
                                                       "bell\a",
                                                       "del\x7f",
                                                       "ok\n",
                                                       "\x01\x02\x03"};
constexpr std::array<std::string_view, 7> InvalidUTF8{
    "\xff", "\xc3\x28", "\xc0\xaf", "\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"};
constexpr std::array<std::string_view, 14> ScreenSizes{
    "390x844",      "0x0",           "1e999x1", "nanxnan", "-1x5", "x",         "10x",
    "390.5x844.25", "1e-300x1e-300", " 10x10",  "10X10",   "0x1",  "inf x inf", "10x10x10"};
constexpr std::array<std::string_view, 4> PlainTexts{
    "NSUserActivityTypeBrowsingWeb", "org.quarvel.page", "com.example.mail", "filesystem.sync"};

// SplitMix64: the same numbers from the same seed with every standard
// library, which std::uniform_int_distribution does not promise.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
  bool oneIn(std::size_t n) { return below(n) == 0; }
  template <class T, std::size_t N>
  std::string pick(const std::array<T, N>& items) {
    return std::string(items[below(N)]);
  }

 private:
  std::uint64_t state;
};

// `length` bytes, none of them NUL (an argument cannot hold one): printable
// ASCII, control bytes and bytes that are not UTF-8 on their own.
std::string randomBytes(Random& random, std::size_t length) {
  std::string bytes;
  bytes.reserve(length);
  while (bytes.size() < length) {
    switch (random.below(4)) {
      case 0:
        bytes.push_back(static_cast<char>(1 + random.below(0x1f)));
        break;
      case 1:
        bytes.push_back(static_cast<char>(0x80 + random.below(0x80)));
        break;
      default:
        bytes.push_back(static_cast<char>(0x20 + random.below(0x5f)));
    }
  }
  return bytes;
}

// A value that some flag accepts as it is, and that carries what the
// account must not let through: line breaks, escapes, invalid UTF-8.
std::string hostileText(Random& random) {
  switch (random.below(6)) {
    case 0:
      return random.pick(ControlTexts);
    case 1:
      return randomBytes(random, 1 + random.below(40));
    case 2:
      return random.pick(PlainTexts) + random.pick(InvalidUTF8);
    case 3:
      return random.pick(PlainTexts) + random.pick(ControlTexts);
    case 4:
      return random.pick(PercentEdges);
    default:
      return random.pick(PlainTexts);
  }
}

// Anything at all where a flag's value goes.
std::string anyValue(Random& random) {
  switch (random.below(9)) {
    case 0:
      return random.pick(GoodURLs);
    case 1:
      return "https://quarvel.example/" + random.pick(PercentEdges) +
             (random.oneIn(2) ? "" : "/tail");
    case 2:
      return random.pick(GoodURLs) + random.pick(InvalidUTF8);
    case 3:
      return random.pick(GoodURLs) + random.pick(ControlTexts);
    case 4:
      return random.pick(ScreenSizes);
    case 5:
      return "";
    case 6:
      return random.pick(ValueFlags);  // read as the next flag, not as the value
    default:
      return hostileText(random);
  }
}

// One value of up to the longest argument: a URL, a text of forged lines, or
// bytes of every kind.
std::string longValue(Random& random) {
  const std::size_t length =
      random.oneIn(3) ? LongestArgument : 1024 + random.below(LongestArgument - 1024);
  std::string value;
  switch (random.below(3)) {
    case 0:
      value = "https://quarvel.example/";
      value.resize(length, 'a');
      return value;
    case 1:
      while (value.size() < length) {
        value += "x\nevent: terminate\n";
      }
      value.resize(length);
      return value;
    default:
      return randomBytes(random, length);
  }
}

// Appends one event, with values each flag accepts, to `arguments`.
void appendEvent(Random& random, CommandLine& arguments) {
  switch (random.below(7)) {
    case 0:
      arguments.push_back(random.pick(LifecycleFlags));
      return;
    case 1:
      arguments.insert(arguments.end(), {"--open-url", random.pick(GoodURLs)});
      if (random.oneIn(2)) {
        arguments.insert(arguments.end(), {"--source-app", hostileText(random)});
      }
      if (random.oneIn(2)) {
        arguments.insert(arguments.end(), {"--annotation", hostileText(random)});
      }
      if (random.oneIn(3)) {
        arguments.push_back("--open-in-place");
      }
      return;
    case 2:
      arguments.insert(arguments.end(), {"--continue-activity", hostileText(random)});
      if (random.oneIn(2)) {
        arguments.insert(arguments.end(), {"--webpage-url", random.pick(GoodURLs)});
      }
      return;
    case 3:
      arguments.insert(arguments.end(), {"--background-session", hostileText(random)});
      return;
    case 4:
      arguments.insert(arguments.end(), {"--launch-activity", hostileText(random)});
      return;
    case 5:
      arguments.insert(arguments.end(), {"--launch-source", hostileText(random)});
      return;
    default:
      arguments.insert(arguments.end(), {"--launch-url", random.pick(GoodURLs)});
      return;
  }
}

// Appends one piece of any kind: a flag with or without a value, an unknown
// flag, a stray value.
void appendAnyPiece(Random& random, CommandLine& arguments) {
  switch (random.below(6)) {
    case 0:
    case 1:
      arguments.push_back(random.pick(ValueFlags));
      if (!random.oneIn(4)) {
        arguments.push_back(anyValue(random));
      }
      return;
    case 2:
      arguments.push_back(random.pick(PlainFlags));
      return;
    case 3:
      arguments.push_back(random.pick(UnknownFlags));
      return;
    case 4:
      arguments.push_back(anyValue(random));
      return;
    default:
      appendEvent(random, arguments);
  }
}

CommandLine makeCommandLine(Random& random) {
  CommandLine arguments;
  const std::size_t shape = random.below(200);
  if (shape < 90) {
    // Mostly usable, with hostile values; now and then one bad piece.
    for (std::size_t n = 1 + random.below(12); n > 0; --n) {
      appendEvent(random, arguments);
    }
    if (random.oneIn(4)) {
      CommandLine piece;
      appendAnyPiece(random, piece);
      const auto at = static_cast<std::ptrdiff_t>(random.below(arguments.size() + 1));
      arguments.insert(arguments.begin() + at, piece.begin(), piece.end());
    }
  } else if (shape < 160) {
    for (std::size_t n = random.below(11); n > 0; --n) {
      appendAnyPiece(random, arguments);
    }
  } else if (shape < 162) {
    // Thousands of events in one run.
    for (std::size_t n = 1000 + random.below(2000); n > 0; --n) {
      appendEvent(random, arguments);
    }
  } else if (shape < 167) {
    // One value as long as an argument can be.
    constexpr std::array<std::string_view, 5> Flags{"--open-url", "--annotation",
                                                    "--continue-activity", "--background-session",
                                                    "--source-app"};
    const std::string flag = random.pick(Flags);
    if (flag == "--annotation" || flag == "--source-app") {
      arguments.insert(arguments.end(), {"--open-url", random.pick(GoodURLs)});
    }
    arguments.insert(arguments.end(), {flag, longValue(random)});
    if (random.oneIn(2)) {
      appendEvent(random, arguments);
    }
  } else if (shape < 177) {
    // --help among other pieces, good or bad, before or after it.
    for (std::size_t n = random.below(4); n > 0; --n) {
      appendAnyPiece(random, arguments);
    }
    arguments.push_back("--help");
    for (std::size_t n = random.below(4); n > 0; --n) {
      appendAnyPiece(random, arguments);
    }
  } else {
    // Values alone, no flag at all.
    for (std::size_t n = random.below(4); n > 0; --n) {
      arguments.push_back(anyValue(random));
    }
  }
  return arguments;
}

bool isControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

// `text` for a failure message: printable ASCII as it is, other bytes as
// \xNN, cut at `limit` bytes.
std::string shown(std::string_view text, std::size_t limit = 160) {
  std::string out;
  for (const char c : text.substr(0, limit)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      out.push_back(c);
    } else {
      constexpr std::string_view Hex = "0123456789ABCDEF";
      out += "\\x";
      out.push_back(Hex[byte >> 4]);
      out.push_back(Hex[byte & 0xf]);
    }
  }
  if (text.size() > limit) {
    out += "...(" + std::to_string(text.size()) + " bytes)";
  }
  return out;
}

std::string shown(const CommandLine& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    if (text.size() > 400) {
      return text + " ...(" + std::to_string(arguments.size()) + " arguments)";
    }
    text += " '" + shown(argument, 120) + "'";
  }
  return text;
}

// What is wrong with a run on a refused command line, or none: nothing on
// standard output, and exactly one error line on standard error.
std::optional<std::string> refusalProblem(const AppRun& run) {
  if (!run.out.empty()) {
    return "refused, yet printed on standard output: " + shown(run.out);
  }
  const bool oneLine = run.err.starts_with("error: ") && run.err.ends_with('\n') &&
                       std::count(run.err.begin(), run.err.end(), '\n') == 1;
  if (!oneLine) {
    return "refused without exactly one error line: " + shown(run.err);
  }
  if (std::any_of(run.err.begin(), run.err.end() - 1, isControlByte)) {
    return "the error line holds a control byte: " + shown(run.err);
  }
  return std::nullopt;
}

// What is wrong with a completed run, or none: the usage text, or account
// lines only, each with a known prefix and no control byte, the last one the
// termination and no other.
std::optional<std::string> accountProblem(const AppRun& run, const std::string& usage) {
  if (run.out == usage) {
    return std::nullopt;
  }
  if (!run.out.ends_with('\n')) {
    return "standard output does not end a line: " + shown(run.out);
  }
  std::size_t terminations = 0;
  std::string_view rest(run.out);
  while (!rest.empty()) {
    const std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(line.size() + 1);
    const bool known =
        std::any_of(AccountPrefixes.begin(), AccountPrefixes.end(),
                    [&](std::string_view prefix) { return line.starts_with(prefix); });
    if (!known) {
      return "an output line with no known prefix: " + shown(line);
    }
    if (std::any_of(line.begin(), line.end(), isControlByte)) {
      return "an output line holds a control byte: " + shown(line);
    }
    if (line == LastAccountLine) {
      ++terminations;
      if (!rest.empty()) {
        return "a line after \"" + std::string(LastAccountLine) + "\": " + shown(rest);
      }
    }
  }
  if (terminations != 1) {
    return "the run did not end with \"" + std::string(LastAccountLine) + "\"";
  }
  return std::nullopt;
}

std::optional<std::string> problemOf(const AppRun& run, const std::string& usage) {
  if (run.timedOut) {
    return "still running after " + std::to_string(ProcessTimeLimit.count()) + " s (killed)";
  }
  if (run.status == ExitUsage) {
    return refusalProblem(run);
  }
  if (run.status == ExitOK) {
    return accountProblem(run, usage);
  }
  return "exit status " + std::to_string(run.status) + ", standard error: " + shown(run.err);
}

struct Verdict {
  int status = -1;  // -1 when not run
  std::optional<std::string> problem;
};

// Runs every RunEvery-th command line, several processes at a time; the
// verdicts of the others stay empty.
std::vector<Verdict> runAll(const std::vector<CommandLine>& commandLines,
                            const std::string& usage) {
  std::vector<Verdict> verdicts(commandLines.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = RunEvery * next++; i < commandLines.size(); i = RunEvery * next++) {
      try {
        const AppRun run = runProcess(builtApp(), commandLines[i], ProcessTimeLimit);
        verdicts[i] = {run.status, problemOf(run, usage)};
      } catch (const std::exception& error) {
        verdicts[i] = {-1, std::string("cannot run: ") + error.what()};
      }
    }
  };
  std::vector<std::thread> workers(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
  for (std::thread& worker : workers) {
    worker = std::thread(work);
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  return verdicts;
}

TEST(RandomCommandLineTest, EveryRunIsRefusedWithOneErrorLineOrPrintsOnlyAccountLines) {
  const AppRun help = runProcess(builtApp(), {"--help"});
  ASSERT_EQ(help.status, ExitOK);
  ASSERT_TRUE(help.out.starts_with("usage: ")) << help.out;

  Random random(Seed);
  std::vector<CommandLine> commandLines;
  for (std::size_t i = 0; i < CommandLineCount; ++i) {
    commandLines.push_back(makeCommandLine(random));
  }

  const std::vector<Verdict> verdicts = runAll(commandLines, help.out);

  std::size_t failures = 0;
  std::size_t refused = 0;
  std::size_t completed = 0;
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    refused += verdicts[i].status == ExitUsage;
    completed += verdicts[i].status == ExitOK;
    if (verdicts[i].problem && ++failures <= 10) {
      ADD_FAILURE() << "command line #" << i << ":" << shown(commandLines[i]) << "\n  "
                    << *verdicts[i].problem;
    }
  }
  EXPECT_EQ(failures, 0u) << "command lines that broke a promise (the first 10 are shown)";
  // Both kinds of run are checked, not only one.
  EXPECT_GT(refused, 0u);
  EXPECT_GT(completed, 0u);
}

}  // namespace
