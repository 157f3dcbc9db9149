#include "platform/foundation/NSBundle.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path) {
  std::ofstream(path) << "// bundle\n";
}

// A bundle folder, "app", inside a scratch folder that also holds a file
// outside the bundle, so a lookup that escapes the folder would find it.
class NSBundleTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bundle-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch = pattern;
    folder = scratch / "app";
    fs::create_directories(folder / "sub");
    fs::create_directories(folder / "folder.jsbundle");
    writeFile(folder / "main.jsbundle");
    writeFile(folder / "main.js");
    writeFile(folder / "main.");
    // What the names "." and ".." would find, were they let through.
    writeFile(folder / "..jsbundle");
    writeFile(folder / "...jsbundle");
    writeFile(folder / "main..");
    writeFile(folder / "main...");
    writeFile(folder / "sub" / "inner.jsbundle");
    writeFile(scratch / "outside.jsbundle");
  }

  void TearDown() override {
    platform_seam::setMainBundleFolder(std::nullopt);
    platform_seam::setProcessInfoFolder(std::nullopt);
    fs::remove_all(scratch);
  }

  fs::path scratch;
  fs::path folder;
};

TEST_F(NSBundleTest, FindsRegularFileByNameAndExtension) {
  const NSBundle bundle(folder);
  const std::optional<URL> url = bundle.URLForResourceWithExtension("main", "jsbundle");
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->filePath(), (folder / "main.jsbundle").string());
  EXPECT_EQ(bundle.URLForResourceWithExtension("main", "jsbundle"), url);
  EXPECT_EQ(bundle.URLForResourceWithExtension("main", "js")->filePath(),
            (folder / "main.js").string());
}

TEST_F(NSBundleTest, NamesNothingOutsideTheFolderOrBesideTheName) {
  const std::pair<std::string, std::string> cases[] = {
      {"missing", "jsbundle"},    // no such file
      {"mai", "jsbundle"},        // other name
      {"main", "jsbundl"},        // other extension
      {"folder", "jsbundle"},     // a directory, not a regular file
      {"sub/inner", "jsbundle"},  // a subdirectory
      {"../outside", "jsbundle"},
      {"..", "jsbundle"},
      {".", "jsbundle"},
      {"", "jsbundle"},
      {"main", ""},  // "main." exists, but an empty extension names nothing
      {"main", "."},
      {"main", ".."},
      {"main", "jsbundle/"},
      {std::string("main.js\0", 8), "jsbundle"},  // the file system would read "main.js"
      {"main", std::string("js\0x", 4)},
  };
  const NSBundle bundle(folder);
  for (const auto& [name, extension] : cases) {
    EXPECT_EQ(bundle.URLForResourceWithExtension(name, extension), std::nullopt)
        << '"' << name << "\" . \"" << extension << '"';
  }
}

TEST_F(NSBundleTest, EmptyFolderNameGivesABundleWithoutResources) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  const NSBundle bundle("");
  EXPECT_EQ(bundle.URLForResourceWithExtension("main", "jsbundle"), std::nullopt);
  EXPECT_EQ(bundle.bundlePath(), std::nullopt);
  EXPECT_TRUE(bundle.whyNoFolder().has_value());
  fs::current_path(previous);
}

TEST_F(NSBundleTest, MainBundleIsTheExecutablesFolderUnlessPointedElsewhere) {
  const std::string executableFolder = fs::read_symlink("/proc/self/exe").parent_path().string();
  EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), executableFolder);
  EXPECT_EQ(NSBundle::mainBundle()->whyNoFolder(), std::nullopt);
  EXPECT_EQ(NSBundle::mainBundle(), NSBundle::mainBundle());

  platform_seam::setMainBundleFolder(folder);
  EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), folder.string());
  EXPECT_TRUE(NSBundle::mainBundle()->URLForResourceWithExtension("main", "jsbundle"));

  platform_seam::setMainBundleFolder(std::nullopt);
  EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), executableFolder);
}

// Where the executable's path cannot be learnt from the process file system,
// the main bundle has no folder: not the current one, which holds a planted
// bundle here, nor one that a link outside the process file system names.
TEST_F(NSBundleTest, MainBundleHasNoFolderWhenTheExecutablesFolderCannotBeKnown) {
  const fs::path fakeProcessInfo = scratch / "self";
  fs::create_directory(fakeProcessInfo);
  fs::create_symlink(folder / "Quarvel", fakeProcessInfo / "exe");
  const struct {
    std::string processInfo;
    std::string reason;
  } cases[] = {
      {(scratch / "missing").string(), "cannot find the executable's folder: cannot open " +
                                           (scratch / "missing").string() +
                                           ": No such file or directory"},
      {fakeProcessInfo.string(),
       "cannot find the executable's folder: " + fakeProcessInfo.string() +
           " is not on the process file system"},
      {"/proc",
       "cannot find the executable's folder: cannot read /proc/exe: No such file or "
       "directory"},
  };
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.processInfo);
    platform_seam::setProcessInfoFolder(c.processInfo);
    const Ref<NSBundle> bundle = NSBundle::mainBundle();
    EXPECT_EQ(bundle->bundlePath(), std::nullopt);
    EXPECT_EQ(bundle->whyNoFolder(), c.reason);
    EXPECT_EQ(bundle->URLForResourceWithExtension("main", "jsbundle"), std::nullopt);
  }
  fs::current_path(previous);

  platform_seam::setProcessInfoFolder("/proc/self");
  EXPECT_EQ(NSBundle::mainBundle()->bundlePath(),
            fs::read_symlink("/proc/self/exe").parent_path().string());
}

// A program run from a memory file is, to the process file system, a file
// directly in the root folder: "/memfd:<name> (deleted)". Such a child, kept
// running until its standard input closes, stands in for an executable that
// lies directly in "/".
TEST_F(NSBundleTest, MainBundleOfAnExecutableDirectlyInTheRootIsTheRoot) {
  const int program = ::memfd_create("quarvel-bundle-test", MFD_CLOEXEC);
  ASSERT_GE(program, 0);
  {
    std::ifstream cat("/bin/cat", std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(cat)), {});
    ASSERT_FALSE(image.empty());
    ASSERT_EQ(::write(program, image.data(), image.size()), static_cast<ssize_t>(image.size()));
  }
  int input[2];
  ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  const std::string path = "/proc/self/fd/" + std::to_string(program);
  char name[] = "cat";
  char* const arguments[] = {name, nullptr};
  pid_t child = 0;
  // The child has run the program once this returns: posix_spawn waits for
  // the exec.
  const int spawned = ::posix_spawn(&child, path.c_str(), &actions, nullptr, arguments, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  ::close(program);
  ASSERT_EQ(spawned, 0);

  platform_seam::setProcessInfoFolder("/proc/" + std::to_string(child));
  const Ref<NSBundle> bundle = NSBundle::mainBundle();
  ::close(input[1]);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(bundle->bundlePath(), "/");
  EXPECT_EQ(bundle->whyNoFolder(), std::nullopt);
}

TEST_F(NSBundleTest, MainBundleMayBeAskedFromManyThreadsWhileItMoves) {
  std::vector<std::thread> askers;
  for (int i = 0; i < 4; ++i) {
    askers.emplace_back([] {
      for (int j = 0; j < 200; ++j) {
        const Ref<NSBundle> bundle = NSBundle::mainBundle();
        ASSERT_NE(bundle, nullptr);
        bundle->URLForResourceWithExtension("main", "jsbundle");
      }
    });
  }
  for (int j = 0; j < 50; ++j) {
    platform_seam::setMainBundleFolder(j % 2 == 0 ? std::optional(folder) : std::nullopt);
  }
  for (std::thread& asker : askers) {
    asker.join();
  }
}

}  // namespace
