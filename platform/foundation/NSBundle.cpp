#include "platform/foundation/NSBundle.h"

#include <mutex>
#include <string>
#include <system_error>

#include "platform/runtime/NeverDestroyed.h"

REGISTER_CLASS(NSBundle, "NSBundle", NSObject);

namespace {

// The main bundle is made on first use, and again after the seam moves it.
// The host asks for it from its own thread, hence the lock.
struct MainBundleState {
  std::mutex mutex;
  Ref<NSBundle> bundle;
  std::optional<std::filesystem::path> folderOverride;
};

constinit NeverDestroyed<MainBundleState> mainBundleState;

std::filesystem::path executableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    // Without /proc the working directory is the best guess left.
    return std::filesystem::current_path(error);
  }
  return executable.parent_path();
}

// A name part may not be empty, step out of the folder or into another one.
bool isPlainNamePart(std::string_view part) {
  return !part.empty() && part != "." && part != ".." &&
         part.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

NSBundle::NSBundle(std::filesystem::path path) : folder(std::filesystem::absolute(path)) {}

Ref<NSBundle> NSBundle::mainBundle() {
  MainBundleState& state = *mainBundleState;
  const std::scoped_lock lock(state.mutex);
  if (!state.bundle) {
    state.bundle = std::make_shared<NSBundle>(state.folderOverride.value_or(executableFolder()));
  }
  return state.bundle;
}

std::optional<URL> NSBundle::URLForResourceWithExtension(std::string_view name,
                                                         std::string_view extension) const {
  if (!isPlainNamePart(name) || !isPlainNamePart(extension)) {
    return std::nullopt;
  }
  std::string fileName(name);
  fileName += '.';
  fileName += extension;
  const std::filesystem::path candidate = folder / fileName;
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::status(candidate, error))) {
    return std::nullopt;
  }
  return URL::fileURLWithPath(candidate.string());
}

void platform_seam::setMainBundleFolder(std::optional<std::filesystem::path> folder) {
  MainBundleState& state = *mainBundleState;
  const std::scoped_lock lock(state.mutex);
  state.folderOverride = std::move(folder);
  state.bundle.reset();
}
