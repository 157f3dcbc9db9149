#pragma once
// NSBundle: a folder of resources. The main bundle is the application bundle,
// the folder that holds the running executable, as the process file system
// tells it. When that folder cannot be known, the main bundle has no folder
// and so no resources, and says why; it is never the current folder.
//
//   std::optional<URL> bundle =
//       NSBundle::mainBundle()->URLForResourceWithExtension("main", "jsbundle");

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/URL.h"
#include "platform/runtime/NSObject.h"

class NSBundle : public NSObject {
 public:
  static const ClassInfo classInfo;

  // A bundle of the files directly in `path`; an empty name gives a bundle
  // without a folder.
  explicit NSBundle(std::string path);

  // A bundle without a folder; `reason` says why it has none.
  struct NoFolder {
    std::string reason;
  };
  explicit NSBundle(NoFolder noFolder);

  // The application bundle. Always there, though perhaps without a folder;
  // safe to ask from any thread.
  static Ref<NSBundle> mainBundle();

  // The bundle's folder, or none when it has none.
  const std::optional<std::string>& bundlePath() const { return folder; }

  // Why the bundle has no folder, or none when it has one.
  const std::optional<std::string>& whyNoFolder() const { return noFolderReason; }

  // The file URL of the regular file named `name` + "." + `extension` directly
  // in the bundle's folder, or none when there is no such regular file (or no
  // folder). A name or extension that is empty, holds a path separator or a
  // NUL, or is "." or "..", names no resource.
  std::optional<URL> URLForResourceWithExtension(std::string_view name,
                                                 std::string_view extension) const;

 private:
  std::optional<std::string> folder;
  std::optional<std::string> noFolderReason;
};

namespace platform_seam {
// Points the main bundle at `folder` (tests), or back at the executable's
// folder when given none.
void setMainBundleFolder(std::optional<std::string> folder);

// Makes the main bundle learn the executable's path from `folder`'s "exe"
// link instead of /proc/self's (tests), or from /proc/self again when given
// none. The folder must still lie on the process file system.
void setProcessInfoFolder(std::optional<std::string> folder);
}  // namespace platform_seam
