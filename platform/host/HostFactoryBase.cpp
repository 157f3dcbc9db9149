#include "platform/host/HostFactoryBase.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/foundation/NSBundle.h"
#include "platform/host/HostStartHooks.h"
#include "platform/host/LinkingManager.h"
#include "platform/runtime/NeverDestroyed.h"
#include "platform/uikit/Account.h"
#include "platform/uikit/MainRunLoop.h"
#include "platform/uikit/PointsText.h"

REGISTER_CLASS(HostFactoryBase, "HostFactoryBase", NSObject);

namespace {

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// "1 byte", "2 bytes".
std::string counted(std::size_t count, std::string_view noun) {
  std::string text = std::to_string(count) + " " + std::string(noun);
  if (count != 1) {
    text += "s";
  }
  return text;
}

std::string applicationContent(std::string_view moduleName) {
  return "JavaScript application " + quoted(moduleName);
}

std::string errnoText(int error) {
  return std::generic_category().message(error);
}

// The bundle's bytes, mapped read-only and never copied: starting costs the
// same whatever the bundle's size, and a page is only read when used. The
// mapping goes with the object.
class MappedBundle {
 public:
  MappedBundle(const void* start, std::size_t size) : address(start), length(size) {}
  MappedBundle(MappedBundle&& other) noexcept
      : address(std::exchange(other.address, nullptr)), length(std::exchange(other.length, 0)) {}
  MappedBundle(const MappedBundle&) = delete;
  MappedBundle& operator=(const MappedBundle&) = delete;
  MappedBundle& operator=(MappedBundle&&) = delete;
  ~MappedBundle() {
    if (address != nullptr) {
      ::munmap(const_cast<void*>(address), length);
    }
  }

  std::size_t size() const { return length; }

 private:
  const void* address;  // null for an empty bundle, which has nothing to map
  std::size_t length;
};

// The bundle, or why it cannot be had.
struct BundleRead {
  std::optional<MappedBundle> contents;
  std::string problem;
};

static_assert(sizeof(off_t) <= sizeof(std::size_t), "a file's size fits in memory's sizes");

// Maps the regular file at `path`. The file is opened without blocking and
// checked through the open descriptor, so a FIFO or a file swapped for a
// directory after the lookup is refused instead of hanging or misread. A
// mapping the process cannot afford (its address space is limited) is
// refused here too, with the system's reason, rather than failing later.
BundleRead readRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return {std::nullopt, errnoText(errno)};
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    return {std::nullopt, errnoText(errno)};
  }
  if (S_ISDIR(info.st_mode)) {
    return {std::nullopt, errnoText(EISDIR)};
  }
  if (!S_ISREG(info.st_mode)) {
    return {std::nullopt, "Not a regular file"};
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size == 0) {
    return {MappedBundle(nullptr, 0), {}};
  }
  // The mapping outlives the descriptor.
  const void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (address == MAP_FAILED) {
    return {std::nullopt, errnoText(errno)};
  }
  return {MappedBundle(address, size), {}};
}

BundleRead readBundle(const URL& location) {
  const std::optional<std::string> path = location.filePath();
  if (!path) {
    return {std::nullopt, "cannot read " + location.absoluteString() + ": not a file URL"};
  }
  BundleRead read = readRegularFile(*path);
  if (!read.contents) {
    read.problem = "cannot read " + *path + ": " + read.problem;
  }
  return read;
}

// Why there is no bundle location: when the main bundle itself has no folder,
// the reason it has none, which is what the user can act on.
std::string noLocationProblem() {
  const Ref<NSBundle> mainBundle = NSBundle::mainBundle();
  if (const std::optional<std::string>& why = mainBundle->whyNoFolder()) {
    return "no bundle location (no main bundle: " + *why + ")";
  }
  return "no bundle location";
}

std::string dependencyReport(const HostDependencyProvider* provider) {
  if (provider == nullptr) {
    return "host: no dependency provider: no native component views or modules";
  }
  return "host: dependency provider: " +
         counted(provider->componentViewClasses().size(), "component view") + ", " +
         counted(provider->providersByModuleName().size(), "module provider") + ", " +
         counted(provider->imageLoaderClassNames().size(), "image loader") + ", " +
         counted(provider->imageDecoderClassNames().size(), "image decoder") + ", " +
         counted(provider->requestHandlerClassNames().size(), "request handler") + ", " +
         counted(provider->mainQueueSetupModuleNames().size(), "main-queue module");
}

std::string launchOptionsText(const std::optional<std::size_t>& count) {
  return count ? counted(*count, "launch option") : "no launch options";
}

// What the host's start needs, taken whole by the task that runs it.
struct HostStart {
  Ref<HostDelegateBase> delegate;
  std::string moduleName;
  std::optional<std::size_t> launchOptionCount;
  std::function<void()> markRunning;
  std::function<void()> markFailed;
};

// The host's start, run as a task of the main run loop: after the launch
// callback that asked for it has returned, and before the next event. The
// launch waits for the host's reports either way; on a thread of the host's
// own, the start of the whole app took about a fifth of an empty program's
// run time longer (measured with bench/ProcessBench.cpp).
void runHost(const HostStart& start) {
  const auto failed = [&start](const std::string& line) {
    accountLine(line);
    start.markFailed();
  };
  const std::string failedToStart = "host: no bundle to start " + quoted(start.moduleName) + ": ";
  try {
    const Ref<HostBridge> bridge = std::make_shared<HostBridge>();
    const std::optional<URL> location = start.delegate->sourceLocation(bridge.get());
    if (!location) {
      failed(failedToStart + noLocationProblem());
      return;
    }
    const BundleRead bundle = readBundle(*location);
    if (!bundle.contents) {
      failed(failedToStart + bundle.problem);
      return;
    }
    accountLine(dependencyReport(start.delegate->appDependencyProvider().get()));
    for (const std::string& line : runHostStartHooks(start.moduleName)) {
      accountLine(line);
    }
    accountLine("host: started " + applicationContent(start.moduleName) + " from " +
                location->absoluteString() + " (" + counted(bundle.contents->size(), "byte") +
                ", " + launchOptionsText(start.launchOptionCount) + ")");
    start.markRunning();
  } catch (const std::exception& error) {
    failed("host: cannot start " + quoted(start.moduleName) + ": " + error.what());
  } catch (...) {
    failed("host: cannot start " + quoted(start.moduleName) + ": an unknown failure");
  }
}

// Why the host cannot even try to start, or none.
std::optional<std::string> startProblem(const HostDelegateBase* delegate,
                                        std::string_view moduleName, const UIWindow* window) {
  if (moduleName.empty()) {
    return "no module name";
  }
  if (delegate == nullptr) {
    return "the factory has no delegate";
  }
  if (window == nullptr) {
    return "no window";
  }
  return std::nullopt;
}

// The tests' view of factories being made and started. Main thread only.
struct FactoryObservers {
  std::function<void(const platform_seam::FactoryCreation&)> creation;
  std::function<void(const platform_seam::StartApplicationCall&)> start;
};

FactoryObservers& factoryObservers() {
  static NeverDestroyed<FactoryObservers> observers;
  return *observers;
}

}  // namespace

HostFactoryBase::HostFactoryBase(Ref<HostDelegateBase> delegate)
    : hostDelegate(std::move(delegate)) {
  if (const auto& observer = factoryObservers().creation) {
    observer({this, hostDelegate, hostDelegate ? hostDelegate->appDependencyProvider() : nullptr});
  }
}

void HostFactoryBase::startApplication(std::string_view moduleName, Ref<UIWindow> window,
                                       std::optional<AnyHashableDictionary> launchOptions) {
  if (const auto& observer = factoryObservers().start) {
    observer({this, std::string(moduleName), window, launchOptions,
              hostDelegate ? hostDelegate->appDependencyProvider() : nullptr});
  }
  const LinkingManager::StartId start = LinkingManager::applicationStarting(moduleName);
  if (const auto problem = startProblem(hostDelegate.get(), moduleName, window.get())) {
    accountLine("host: cannot start " + quoted(moduleName) + ": " + *problem);
    LinkingManager::applicationFailedToStart(start);
    return;
  }

  window->setRootContent(applicationContent(moduleName));
  window->makeKeyAndVisible();
  const CGSize size = window->frame().size;
  accountLine("window: " + formatPoints(size.width) + "x" + formatPoints(size.height) +
              ", key and visible, showing " + window->rootContent());

  std::optional<std::size_t> launchOptionCount;
  if (launchOptions) {
    launchOptionCount = launchOptions->size();
  }
  MainRunLoop::main().post(
      [host = HostStart{hostDelegate, std::string(moduleName), launchOptionCount,
                        [start] { LinkingManager::applicationRunning(start); },
                        [start] { LinkingManager::applicationFailedToStart(start); }}] {
        runHost(host);
      });
}

namespace platform_seam {

void setFactoryCreationObserver(std::function<void(const FactoryCreation&)> observer) {
  factoryObservers().creation = std::move(observer);
}

void setStartApplicationObserver(std::function<void(const StartApplicationCall&)> observer) {
  factoryObservers().start = std::move(observer);
}

}  // namespace platform_seam
