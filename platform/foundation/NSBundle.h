#pragma once
// NSBundle: a folder of resources. The main bundle is the application bundle,
// the folder that holds the running executable.
//
//   std::optional<URL> bundle =
//       NSBundle::mainBundle()->URLForResourceWithExtension("main", "jsbundle");

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/foundation/URL.h"
#include "platform/runtime/NSObject.h"

class NSBundle : public NSObject {
 public:
  static const ClassInfo classInfo;

  explicit NSBundle(std::filesystem::path path);

  // The application bundle. Always there; safe to ask from any thread.
  static Ref<NSBundle> mainBundle();

  const std::filesystem::path& bundlePath() const { return folder; }

  // The file URL of the regular file named `name` + "." + `extension` directly
  // in the bundle's folder, or none when there is no such regular file. A name
  // or extension that is empty, holds a path separator or a NUL, or is "." or
  // "..", names no resource.
  std::optional<URL> URLForResourceWithExtension(std::string_view name,
                                                 std::string_view extension) const;

 private:
  std::filesystem::path folder;
};

namespace platform_seam {
// Points the main bundle at `folder` (tests), or back at the executable's
// folder when given none.
void setMainBundleFolder(std::optional<std::filesystem::path> folder);
}  // namespace platform_seam
