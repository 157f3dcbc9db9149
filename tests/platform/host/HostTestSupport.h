#pragma once
// Helpers shared by the host's tests: a scratch folder, a recorder of the
// account, and a host delegate that finds the bundle as an application does.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/NSBundle.h"
#include "platform/host/HostDelegateBase.h"
#include "platform/uikit/Account.h"

namespace host_test {

// A new folder under the system's temporary folder, removed with its contents.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "host-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary folder");
    }
    folder = pattern;
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  const std::filesystem::path& path() const { return folder; }

 private:
  std::filesystem::path folder;
};

inline void writeFile(const std::filesystem::path& file, std::string_view contents) {
  std::ofstream(file, std::ios::binary) << contents;
}

// Collects the account's lines while it lives.
class AccountRecorder {
 public:
  AccountRecorder() {
    platform_seam::setAccountObserver([this](std::string_view line) {
      const std::lock_guard lock(mutex);
      recorded.emplace_back(line);
    });
  }
  AccountRecorder(const AccountRecorder&) = delete;
  AccountRecorder& operator=(const AccountRecorder&) = delete;
  ~AccountRecorder() { platform_seam::setAccountObserver({}); }

  std::vector<std::string> lines() const {
    const std::lock_guard lock(mutex);
    return recorded;
  }

  // The lines that start with one of `prefixes`, in order.
  std::vector<std::string> linesStartingWith(
      std::initializer_list<std::string_view> prefixes) const {
    std::vector<std::string> matching;
    for (const std::string& line : lines()) {
      for (const std::string_view prefix : prefixes) {
        if (line.starts_with(prefix)) {
          matching.push_back(line);
          break;
        }
      }
    }
    return matching;
  }

 private:
  mutable std::mutex mutex;
  std::vector<std::string> recorded;
};

// Finds the bundle as the application's delegate does: the resource
// "main.jsbundle" of the main bundle.
class MainBundleDelegate : public HostDelegateBase {
 public:
  std::optional<URL> bundleLocation() override {
    return NSBundle::mainBundle()->URLForResourceWithExtension("main", "jsbundle");
  }
};

// Answers a fixed location, whatever lies there.
class FixedLocationDelegate : public HostDelegateBase {
 public:
  explicit FixedLocationDelegate(std::optional<URL> answer) : location(std::move(answer)) {}
  std::optional<URL> bundleLocation() override { return location; }

 private:
  const std::optional<URL> location;
};

inline URL fileURL(const std::filesystem::path& path) {
  return URL::fileURLWithPath(path.string());
}

}  // namespace host_test
