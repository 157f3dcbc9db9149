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

TEST_F(NSBundleTest, MainBundleIsTheExecutablesFolderUnlessPointedElsewhere) {
  const fs::path executableFolder = fs::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), executableFolder);
  EXPECT_EQ(NSBundle::mainBundle(), NSBundle::mainBundle());

  platform_seam::setMainBundleFolder(folder);
  EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), folder);
  EXPECT_TRUE(NSBundle::mainBundle()->URLForResourceWithExtension("main", "jsbundle"));

  platform_seam::setMainBundleFolder(std::nullopt);
  EXPECT_EQ(NSBundle::mainBundle()->bundlePath(), executableFolder);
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
