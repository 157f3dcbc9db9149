#include "platform/foundation/NSBundle.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/runtime/NeverDestroyed.h"

REGISTER_CLASS(NSBundle, "NSBundle", NSObject);

namespace {

constexpr std::string_view ProcessInfoFolder = "/proc/self";

// The main bundle is made on first use, and again after the seam moves it.
// It may be asked for from any thread, hence the lock.
struct MainBundleState {
  std::mutex mutex;
  Ref<NSBundle> bundle;
  std::optional<std::string> folderOverride;
  std::optional<std::string> processInfoFolderOverride;
};

constinit NeverDestroyed<MainBundleState> mainBundleState;

std::string errnoText(int error) {
  return std::generic_category().message(error);
}

// The main bundle: the folder of the running executable, as the process file
// system tells it. Nothing else can be trusted with that question: the
// current folder is wherever the user stands, and argv[0] and the auxiliary
// vector's file name are what the starter chose to pass, relative to the
// current folder when it liked. So without a trustworthy answer there is no
// folder at all. `processInfo` is opened once and checked through its
// descriptor, so a file system mounted over /proc, whatever it holds, is
// refused rather than believed.
Ref<NSBundle> bundleOfExecutable(const std::string& processInfo) {
  const auto noFolder = [](const std::string& why) {
    return std::make_shared<NSBundle>(
        NSBundle::NoFolder{"cannot find the executable's folder: " + why});
  };
  const int fd = ::open(processInfo.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return noFolder("cannot open " + processInfo + ": " + errnoText(errno));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct statfs fileSystem {};
  if (::fstatfs(fd, &fileSystem) != 0) {
    return noFolder("cannot examine " + processInfo + ": " + errnoText(errno));
  }
  if (fileSystem.f_type != PROC_SUPER_MAGIC) {
    return noFolder(processInfo + " is not on the process file system");
  }
  char target[PATH_MAX];
  const ssize_t length = ::readlinkat(fd, "exe", target, sizeof target);
  if (length < 0) {
    return noFolder("cannot read " + processInfo + "/exe: " + errnoText(errno));
  }
  const std::string_view executable(target, static_cast<std::size_t>(length));
  if (static_cast<std::size_t>(length) == sizeof target || !executable.starts_with('/')) {
    return noFolder(processInfo + "/exe names no absolute path");
  }
  // A program replaced while it runs reads "<path> (deleted)": its folder is
  // still the one it was started from.
  const std::size_t lastSlash = executable.rfind('/');
  return std::make_shared<NSBundle>(
      std::string(lastSlash == 0 ? executable.substr(0, 1) : executable.substr(0, lastSlash)));
}

// A name part may not be empty, step out of the folder or into another one.
bool isPlainNamePart(std::string_view part) {
  return !part.empty() && part != "." && part != ".." &&
         part.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

NSBundle::NSBundle(std::string path) {
  // An empty name would make the lookup relative to wherever the process stands.
  if (path.empty()) {
    noFolderReason = "the folder's name is empty";
  } else {
    folder = std::move(path);
  }
}

NSBundle::NSBundle(NoFolder noFolder) : noFolderReason(std::move(noFolder.reason)) {}

Ref<NSBundle> NSBundle::mainBundle() {
  MainBundleState& state = *mainBundleState;
  const std::scoped_lock lock(state.mutex);
  if (!state.bundle) {
    if (state.folderOverride) {
      state.bundle = std::make_shared<NSBundle>(*state.folderOverride);
    } else {
      state.bundle = bundleOfExecutable(
          state.processInfoFolderOverride.value_or(std::string(ProcessInfoFolder)));
    }
  }
  return state.bundle;
}

std::optional<URL> NSBundle::URLForResourceWithExtension(std::string_view name,
                                                         std::string_view extension) const {
  if (!folder || !isPlainNamePart(name) || !isPlainNamePart(extension)) {
    return std::nullopt;
  }
  std::string candidate = *folder;
  if (!candidate.ends_with('/')) {
    candidate += '/';
  }
  candidate += name;
  candidate += '.';
  candidate += extension;
  struct stat info {};
  if (::stat(candidate.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return URL::fileURLWithPath(candidate);
}

namespace platform_seam {

void setMainBundleFolder(std::optional<std::string> folder) {
  MainBundleState& state = *mainBundleState;
  const std::scoped_lock lock(state.mutex);
  state.folderOverride = std::move(folder);
  state.bundle.reset();
}

void setProcessInfoFolder(std::optional<std::string> folder) {
  MainBundleState& state = *mainBundleState;
  const std::scoped_lock lock(state.mutex);
  state.processInfoFolderOverride = std::move(folder);
  state.bundle.reset();
}

}  // namespace platform_seam
