/*
 * Implements the shell test fixtures. BundleFolder makes a uniquely named temporary directory and
 * points the main bundle at it for its lifetime. Its destructor detaches the main bundle and
 * deletes the directory. RecordingSubscriber stores each call's arguments and notes the call
 * through trace when one is set. It then returns the answer configured for that call.
 */
#include "tests/shell/ShellTestSupport.h"

#include <fstream>
#include <random>

#include "platform/foundation/NSBundle.h"

namespace shelltest {

BundleFolder::BundleFolder() {
  std::random_device random;
  // Two random_device values are joined into the name, so concurrent or repeated runs do not share
  // a folder.
  folder = std::filesystem::temp_directory_path() /
           ("quarvel-shell-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(folder);
  platform_seam::setMainBundleFolder(folder);
}

BundleFolder::~BundleFolder() {
  // The main bundle is detached before the folder is deleted, so no lookup resolves against a
  // folder that is going away.
  platform_seam::setMainBundleFolder(std::nullopt);
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void BundleFolder::addFile(const std::string& name, const std::string& contents) const {
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next lookup. An existing file with that name is overwritten.
  std::ofstream(folder / name) << contents;
}

void BundleFolder::addDirectory(const std::string& name) const {
  std::filesystem::create_directories(folder / name);
}

bool RecordingSubscriber::applicationDidFinishLaunchingWithOptions(
    UIApplication&, const std::optional<LaunchOptions>& launchOptions) {
  launches.push_back(launchOptions);
  if (trace) trace("subscribers.didFinishLaunching");
  return launchAnswer;
}

bool RecordingSubscriber::applicationOpenURLOptions(UIApplication&, const URL& url,
                                                    const OpenURLOptions& options) {
  openedURLs.emplace_back(url, options);
  if (trace) trace("subscribers.openURL");
  return openURLAnswer;
}

bool RecordingSubscriber::applicationContinueUserActivityRestorationHandler(
    UIApplication&, const Ref<NSUserActivity>& userActivity,
    RestorationHandler restorationHandler) {
  continuedActivities.push_back(userActivity);
  if (trace) trace("subscribers.continueUserActivity");
  // The handler moves into onContinue, which may call it or keep it. Without onContinue, it is
  // dropped when this function returns.
  if (onContinue) onContinue(std::move(restorationHandler));
  return continueAnswer;
}

}  // namespace shelltest
