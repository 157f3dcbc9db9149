#pragma once
// Fixtures shared by the shell's tests: a temporary application-bundle
// folder, and a subscriber that records what the module system hands it.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/modules/AppDelegateSubscriber.h"

namespace shelltest {

// A fresh folder that the main bundle points at while the object lives.
class BundleFolder {
 public:
  BundleFolder();
  BundleFolder(const BundleFolder&) = delete;
  BundleFolder& operator=(const BundleFolder&) = delete;
  ~BundleFolder();

  const std::filesystem::path& path() const { return folder; }
  // Writes a regular file `name` in the folder.
  void addFile(const std::string& name, const std::string& contents = "// bundle\n") const;
  void addDirectory(const std::string& name) const;

 private:
  std::filesystem::path folder;
};

// Records the launch, opened URLs and continued activities it receives and
// answers them as told.
class RecordingSubscriber : public BaseAppDelegateSubscriber {
 public:
  bool launchAnswer = true;
  bool openURLAnswer = false;
  bool continueAnswer = false;
  std::function<void(RestorationHandler)> onContinue;  // may call or keep the handler

  std::vector<std::optional<LaunchOptions>> launches;
  std::vector<std::pair<URL, OpenURLOptions>> openedURLs;
  std::vector<Ref<NSUserActivity>> continuedActivities;
  std::function<void(const std::string&)> trace;  // notes each call, in order

  bool applicationDidFinishLaunchingWithOptions(
      UIApplication& application, const std::optional<LaunchOptions>& launchOptions) override;
  bool applicationOpenURLOptions(UIApplication& application, const URL& url,
                                 const OpenURLOptions& options) override;
  bool applicationContinueUserActivityRestorationHandler(
      UIApplication& application, const Ref<NSUserActivity>& userActivity,
      RestorationHandler restorationHandler) override;
};

}  // namespace shelltest
