// The built app against hostile command lines and broken application
// bundles: every case ends with a clear message and a defined status, and
// nothing is half-delivered.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/AppProcess.h"

namespace {

namespace fs = std::filesystem;
using apptest::AppRun;
using apptest::builtApp;
using apptest::runProcess;

constexpr int ExitUsage = 64;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// ---------------------------------------------------------------------------
// Command lines the app cannot use: status 64, one "error: " line on standard
// error, and nothing at all on standard output, not even the launch.

struct BadCommandLine {
  const char* name;
  std::vector<std::string> arguments;
  const char* message;  // part of the error line
};

class BadCommandLineTest : public testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLineTest, IsRefusedWholeWithOneClearLine) {
  const BadCommandLine& bad = GetParam();
  const AppRun run = runProcess(builtApp(), bad.arguments);
  EXPECT_EQ(run.status, ExitUsage) << run.err;
  EXPECT_EQ(run.out, "") << "nothing may be delivered";
  EXPECT_TRUE(run.err.starts_with("error: ")) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  EXPECT_TRUE(contains(run.err, bad.message)) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    App, BadCommandLineTest,
    testing::Values(
        BadCommandLine{"EmptyURL", {"--open-url", ""}, "is not a URL: it is empty"},
        BadCommandLine{"URLWithoutScheme", {"--open-url", "quarvel.example/a"}, "it has no scheme"},
        BadCommandLine{"URLWithControlCharacter",
                       {"--open-url", "https://quarvel.example/a\x01z"},
                       "a control character"},
        BadCommandLine{"URLWithInvalidPercentEncoding",
                       {"--open-url", "https://quarvel.example/%zz"},
                       "bad percent-encoding"},
        BadCommandLine{"UnknownFlag", {"--no-such-flag"}, "unknown option \"--no-such-flag\""},
        BadCommandLine{"FlagWithoutItsValue", {"--open-url"}, "--open-url needs its URL"},
        BadCommandLine{"FlagWhoseValueIsTheNextFlag",
                       {"--open-url", "--become-active"},
                       "--open-url needs its URL"},
        BadCommandLine{
            "ActivityWithoutType", {"--continue-activity"}, "an activity without a type"},
        BadCommandLine{
            "ActivityWithEmptyType", {"--continue-activity", ""}, "an activity without a type"},
        // The good events before the fault are not delivered either.
        BadCommandLine{"FaultAfterGoodEvents",
                       {"--become-active", "--open-url", "https://quarvel.example/a", "--open-url",
                        "quarvel.example/b"},
                       "it has no scheme"}),
    [](const testing::TestParamInfo<BadCommandLine>& paramInfo) { return paramInfo.param.name; });

// ---------------------------------------------------------------------------
// A URL at the size limit of one argument is still a URL.

TEST(HostileInputTest, URLOf64KiBIsDeliveredWhole) {
  const std::string url = "https://quarvel.example/" + std::string(64 * 1024, 'a');
  const AppRun run = runProcess(builtApp(), {"--open-url", url});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "linking: " + url + " delivered to \"main\"\n"));
  EXPECT_TRUE(contains(run.out, "open-url: " + url + " options {} -> handled\n"));
  EXPECT_TRUE(contains(run.out, "event: terminate\n"));
}

// ---------------------------------------------------------------------------
// The app copied into a bundle of its own whose main.jsbundle is missing or
// cannot be read: the host says there is nothing to start, the run still
// completes, and an opened URL is refused rather than kept for an application
// that will never run.

// A temporary application bundle holding a copy of the app; removed at the end.
class CopiedApp {
 public:
  CopiedApp() {
    std::string pattern = (fs::temp_directory_path() / "quarvel-app-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary folder");
    }
    folder = pattern;
    fs::copy_file(builtApp(), executable());
  }
  CopiedApp(const CopiedApp&) = delete;
  CopiedApp& operator=(const CopiedApp&) = delete;
  ~CopiedApp() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path executable() const { return folder / builtApp().filename(); }
  fs::path bundleFile() const { return folder / "main.jsbundle"; }

 private:
  fs::path folder;
};

enum class BrokenBundle { Missing, DanglingSymlink, Fifo, Folder };

struct BundleCase {
  const char* name;
  BrokenBundle broken;
};

class BrokenBundleTest : public testing::TestWithParam<BundleCase> {};

TEST_P(BrokenBundleTest, HostStartsNothingAndSaysWhy) {
  const CopiedApp app;
  switch (GetParam().broken) {
    case BrokenBundle::Missing:
      break;
    case BrokenBundle::DanglingSymlink:
      fs::create_symlink(app.bundleFile().string() + ".gone", app.bundleFile());
      break;
    case BrokenBundle::Fifo:
      ASSERT_EQ(::mkfifo(app.bundleFile().c_str(), 0644), 0);
      break;
    case BrokenBundle::Folder:
      fs::create_directory(app.bundleFile());
      break;
  }
  const std::string url = "https://quarvel.example/a";
  const AppRun run = runProcess(app.executable(), {"--open-url", url});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "host: no bundle to start \"main\": no bundle location\n"))
      << run.out;
  EXPECT_FALSE(contains(run.out, "host: started")) << run.out;
  EXPECT_TRUE(contains(run.out, "linking: " + url + " not taken: \"main\" failed to start\n"))
      << run.out;
  EXPECT_TRUE(contains(run.out, "open-url: " + url + " options {} -> not handled\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "event: terminate\n")) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    App, BrokenBundleTest,
    testing::Values(BundleCase{"NoBundleFile", BrokenBundle::Missing},
                    BundleCase{"DanglingSymlink", BrokenBundle::DanglingSymlink},
                    BundleCase{"Fifo", BrokenBundle::Fifo},
                    BundleCase{"FolderNamedLikeTheBundle", BrokenBundle::Folder}),
    [](const testing::TestParamInfo<BundleCase>& paramInfo) { return paramInfo.param.name; });

// ---------------------------------------------------------------------------
// A bundle's size costs the start nothing: the host maps it, it does not read
// it. A sparse bundle of 1 GiB starts within the memory of a small one, and
// one the app cannot even map is refused with the system's reason.

constexpr std::uintmax_t OneGiB = std::uintmax_t{1} << 30;

bool isSanitizerBuild() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return true;
#else
  return false;
#endif
}

std::string startedLine(const CopiedApp& app, const std::string& size) {
  return "host: started JavaScript application \"main\" from file://" + app.bundleFile().string() +
         " (" + size + ", no launch options)\n";
}

TEST(HostileInputTest, SparseBundleOf1GiBStartsInTheMemoryOfASmallOne) {
  const CopiedApp small;
  std::ofstream(small.bundleFile()) << "start();\n";
  const CopiedApp large;
  std::ofstream(large.bundleFile()).close();
  fs::resize_file(large.bundleFile(), OneGiB);

  const AppRun smallRun = runProcess(small.executable(), {"--become-active"});
  const AppRun largeRun = runProcess(large.executable(), {"--become-active"});
  ASSERT_EQ(smallRun.status, 0) << smallRun.err;
  ASSERT_EQ(largeRun.status, 0) << largeRun.err;
  EXPECT_TRUE(contains(smallRun.out, startedLine(small, "9 bytes"))) << smallRun.out;
  EXPECT_TRUE(contains(largeRun.out, startedLine(large, "1073741824 bytes"))) << largeRun.out;
  // Reading the bundle in would add a whole GiB; 16 MiB leaves room for noise.
  EXPECT_LT(largeRun.maxResidentKiB, smallRun.maxResidentKiB + 16 * 1024)
      << "small: " << smallRun.maxResidentKiB << " KiB, large: " << largeRun.maxResidentKiB
      << " KiB";
}

TEST(HostileInputTest, BundleTheAppCannotMapIsRefusedWithTheReason) {
  if (isSanitizerBuild()) {
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit allows; the default "
                    "build runs this test";
  }
  const CopiedApp app;
  std::ofstream(app.bundleFile()).close();
  fs::resize_file(app.bundleFile(), OneGiB);
  // 256 MiB of address space runs the app, but holds no mapping of 1 GiB.
  const AppRun run = runProcess("/bin/sh", {"-c", "ulimit -v 262144 && exec \"$0\" \"$@\"",
                                            app.executable().string(), "--become-active"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out, "host: no bundle to start \"main\": cannot read " +
                                    app.bundleFile().string() + ": Cannot allocate memory\n"))
      << run.out;
  EXPECT_FALSE(contains(run.out, "host: started")) << run.out;
  EXPECT_TRUE(contains(run.out, "event: terminate\n")) << run.out;
}

// ---------------------------------------------------------------------------
// Without the process file system the app cannot know its own folder. It then
// has no main bundle and starts nothing, least of all a bundle planted in the
// folder where the user stands.

TEST(HostileInputTest, WithoutTheProcessFileSystemNoBundleIsStarted) {
  if (isSanitizerBuild()) {
    GTEST_SKIP() << "a sanitizer's runtime needs the process file system; the default build runs "
                    "this test";
  }
  const fs::path unshare = "/usr/bin/unshare";
  if (::access(unshare.c_str(), X_OK) != 0 ||
      runProcess(unshare, {"--mount", "/bin/true"}).status != 0) {
    GTEST_SKIP() << "this machine does not allow a mount namespace of our own";
  }
  const CopiedApp app;
  std::ofstream(app.bundleFile()) << "start();\n";
  const CopiedApp whereTheUserStands;  // holds a bundle of its own beside a copy of the app
  std::ofstream(whereTheUserStands.bundleFile()) << "planted();\n";

  const std::string url = "https://quarvel.example/a";
  const AppRun run = runProcess(
      unshare,
      {"--mount", "/bin/sh", "-c",
       "mount -t tmpfs none /proc && cd \"$0\" && exec \"$1\" --open-url \"$2\"",
       whereTheUserStands.bundleFile().parent_path().string(), app.executable().string(), url});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(contains(run.out,
                       "host: no bundle to start \"main\": no bundle location (no main bundle: "
                       "cannot find the executable's folder: cannot open /proc/self: No such file "
                       "or directory)\n"))
      << run.out;
  EXPECT_FALSE(contains(run.out, "host: started")) << run.out;
  EXPECT_TRUE(contains(run.out, "linking: " + url + " not taken: \"main\" failed to start\n"))
      << run.out;
  EXPECT_TRUE(contains(run.out, "event: terminate\n")) << run.out;
}

}  // namespace
