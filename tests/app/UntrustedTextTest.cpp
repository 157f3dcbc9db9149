// The built app with text from outside in every place it can reach the output:
// whatever the text holds, each line of the account and the error line stays
// the one line it is, starts with its own prefix, and shows the text escaped.
//
// Each case runs the app twice, once with a plain value and once with the
// hostile one; the outputs must be the same but for the value, escaped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/AppProcess.h"

namespace {

namespace fs = std::filesystem;
using apptest::AppRun;
using apptest::builtApp;
using apptest::runProcess;

constexpr int ExitUsage = 64;

// A read-only attribute file: regular and 4 KiB to stat(2), but its file
// system maps nothing, so a bundle pointing at it cannot be read.
constexpr const char* UnmappableFile = "/sys/kernel/uevent_seqnum";

struct HostileValue {
  const char* name;
  std::string text;
  std::string escaped;
};

const HostileValue HostileValues[] = {
    {"Newline", "id\nevent: terminate", R"(id\x0Aevent: terminate)"},
    {"CarriageReturn", "id\rhost: started", R"(id\x0Dhost: started)"},
    {"TerminalTitleSequence", "\x1B]0;owned\x07", R"(\x1B]0;owned\x07)"},
    {"C1ControlSequence",
     "\xC2\x9B"
     "2J",
     R"(\xC2\x9B2J)"},
    {"InvalidUtf8", "id\xFF\xC3(", R"(id\xFF\xC3()"},
    {"TextThatLooksEscaped", R"(id\x0A)", R"(id\\x0A)"},
};

// Stands for the value in a place's arguments.
constexpr std::string_view Slot = "{}";
// The value of the baseline run: no character of it is escaped.
constexpr std::string_view PlainValue = "plain.value";

enum class Setup {
  None,
  // The app in a folder named by the value, its main.jsbundle a regular file
  // that cannot be read, so that the host names the path in its message.
  AppInFolderNamedByValue,
  // The app's executable named by the value.
  AppNamedByValue,
};

enum class Outcome {
  // Status 0; the account differs from the baseline's only in the value.
  Account,
  // Status 64; the error line differs from the baseline's only in the value.
  ErrorLine,
  // Status 64, where the plain value would be accepted: the error line opens
  // with `errorStart`, the value in it escaped.
  RefusedURL,
};

struct Place {
  const char* name;
  std::vector<std::string> arguments;
  Setup setup;
  Outcome outcome;
  std::string errorStart;
};

const Place Places[] = {
    {"ActivityType", {"--continue-activity", "{}"}, Setup::None, Outcome::Account, ""},
    {"LaunchActivityType", {"--launch-activity", "{}"}, Setup::None, Outcome::Account, ""},
    {"SessionIdentifier", {"--background-session", "{}"}, Setup::None, Outcome::Account, ""},
    {"SourceApp",
     {"--open-url", "https://quarvel.example/a", "--source-app", "{}"},
     Setup::None,
     Outcome::Account,
     ""},
    {"LaunchSource", {"--launch-source", "{}"}, Setup::None, Outcome::Account, ""},
    {"Annotation",
     {"--open-url", "https://quarvel.example/a", "--annotation", "{}"},
     Setup::None,
     Outcome::Account,
     ""},
    {"BundlePath", {"--become-active"}, Setup::AppInFolderNamedByValue, Outcome::Account, ""},
    {"ProgramName", {"--help"}, Setup::AppNamedByValue, Outcome::Account, ""},
    {"UnknownOption", {"--{}"}, Setup::None, Outcome::ErrorLine, ""},
    {"UnexpectedArgument", {"--become-active", "{}"}, Setup::None, Outcome::ErrorLine, ""},
    {"ScreenSize", {"--screen", "{}"}, Setup::None, Outcome::ErrorLine, ""},
    {"OpenURL",
     {"--open-url", "https://quarvel.example/{}"},
     Setup::None,
     Outcome::RefusedURL,
     R"(error: --open-url "https://quarvel.example/{}" is not a URL: )"},
    {"LaunchURL",
     {"--launch-url", "quarvel://start/{}"},
     Setup::None,
     Outcome::RefusedURL,
     R"(error: --launch-url "quarvel://start/{}" is not a URL: )"},
    {"WebpageURL",
     {"--continue-activity", "NSUserActivityTypeBrowsingWeb", "--webpage-url",
      "https://quarvel.example/{}"},
     Setup::None,
     Outcome::RefusedURL,
     R"(error: --webpage-url "https://quarvel.example/{}" is not a URL: )"},
};

// The prefixes of the account's lines, one per who.
constexpr std::string_view AccountPrefixes[] = {
    "launch: ",
    "window: ",
    "modules: ",
    "host: ",
    "event: ",
    "open-url: ",
    "continue-activity: ",
    "restoration: ",
    "background-session: ",
    "linking: ",
    "links: ",
    "page-activities: ",
    "file-system: ",
};

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));  // unterminated: kept, and caught below
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool hasAccountPrefix(std::string_view line) {
  for (const std::string_view prefix : AccountPrefixes) {
    if (line.starts_with(prefix)) {
      return true;
    }
  }
  return false;
}

// No control character but the newlines that end lines, and the last line
// ended.
bool isCleanText(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n') || byte == 0x7F) {
      return false;
    }
  }
  return text.empty() || text.back() == '\n';
}

// A temporary folder, removed with everything in it at the end.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "quarvel-text-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary folder");
    }
    path = pattern;
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }

  fs::path path;
};

// The app at `executable`: a hard link to the built one where the file
// system allows, else a copy.
void placeApp(const fs::path& executable) {
  std::error_code error;
  fs::create_hard_link(builtApp(), executable, error);
  if (error) {
    fs::copy_file(builtApp(), executable);
  }
}

// Runs the app for `place` with `value` in its slot, under `root`.
AppRun runWithValue(const Place& place, std::string_view value, const fs::path& root) {
  std::vector<std::string> arguments;
  for (const std::string& argument : place.arguments) {
    arguments.push_back(replaceAll(argument, Slot, value));
  }
  fs::path executable = builtApp();
  switch (place.setup) {
    case Setup::None:
      break;
    case Setup::AppInFolderNamedByValue:
      fs::create_directory(root / value);
      executable = root / value / builtApp().filename();
      placeApp(executable);
      // A regular file of 4 KiB, to the bundle lookup, that the kernel will
      // not map, so the host reports the path.
      fs::create_symlink(UnmappableFile, root / value / "main.jsbundle");
      break;
    case Setup::AppNamedByValue:
      executable = root / value;
      placeApp(executable);
      break;
  }
  return runProcess(executable, arguments);
}

struct TextCase {
  const Place* place;
  const HostileValue* value;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.place->name << " with " << c.value->name;
}

class UntrustedTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(UntrustedTextTest, StaysOnItsLineEscaped) {
  const Place& place = *GetParam().place;
  const HostileValue& value = *GetParam().value;
  if (place.setup == Setup::AppInFolderNamedByValue && !fs::exists(UnmappableFile)) {
    GTEST_SKIP() << UnmappableFile << " is missing: no sysfs here";
  }
  const TemporaryFolder root;
  const AppRun run = runWithValue(place, value.text, root.path);

  EXPECT_TRUE(isCleanText(run.out)) << run.out;
  EXPECT_TRUE(isCleanText(run.err)) << run.err;
  switch (place.outcome) {
    case Outcome::Account: {
      const AppRun plain = runWithValue(place, PlainValue, root.path);
      ASSERT_EQ(plain.status, 0) << plain.err;
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, replaceAll(plain.out, PlainValue, value.escaped));
      EXPECT_EQ(run.err, "");
      EXPECT_NE(run.out.find(value.escaped), std::string::npos) << "the value shows";
      if (place.setup != Setup::AppNamedByValue) {  // the help text is not an account
        for (const std::string& line : linesOf(run.out)) {
          EXPECT_TRUE(hasAccountPrefix(line)) << line;
        }
      }
      break;
    }
    case Outcome::ErrorLine: {
      const AppRun plain = runWithValue(place, PlainValue, root.path);
      ASSERT_EQ(plain.status, ExitUsage) << plain.err;
      EXPECT_EQ(run.status, ExitUsage);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, replaceAll(plain.err, PlainValue, value.escaped));
      break;
    }
    case Outcome::RefusedURL:
      EXPECT_EQ(run.status, ExitUsage);
      EXPECT_EQ(run.out, "");
      EXPECT_TRUE(run.err.starts_with(replaceAll(place.errorStart, Slot, value.escaped)))
          << run.err;
      EXPECT_EQ(linesOf(run.err).size(), 1u) << run.err;
      break;
  }
}

std::vector<TextCase> everyPlaceWithEveryValue() {
  std::vector<TextCase> cases;
  for (const Place& place : Places) {
    for (const HostileValue& value : HostileValues) {
      cases.push_back({&place, &value});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(App, UntrustedTextTest, testing::ValuesIn(everyPlaceWithEveryValue()),
                         [](const testing::TestParamInfo<TextCase>& paramInfo) {
                           return std::string(paramInfo.param.place->name) + "With" +
                                  paramInfo.param.value->name;
                         });

}  // namespace
