#include "platform/foundation/NSBundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
      {std::string("main\0x", 6), "jsbundle"},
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
