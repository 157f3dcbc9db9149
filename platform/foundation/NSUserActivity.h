#pragma once
// NSUserActivity: a user activity handed over to the application, such as a
// universal link (activity type NSUserActivityTypeBrowsingWeb with a web page
// URL) or a page of the application continued from another device or from
// system search.

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/URL.h"
#include "platform/runtime/NSObject.h"

inline constexpr std::string_view NSUserActivityTypeBrowsingWeb = "NSUserActivityTypeBrowsingWeb";

// The activity type of an item opened from system search results.
inline constexpr std::string_view CSSearchableItemActionType = "CSSearchableItemActionType";

class NSUserActivity : public NSObject {
 public:
  static const ClassInfo classInfo;

  NSUserActivity(std::string activityType, std::optional<URL> webpageURL)
      : type(std::move(activityType)), webpage(std::move(webpageURL)) {}

  const std::string& activityType() const { return type; }
  const std::optional<URL>& webpageURL() const { return webpage; }

 private:
  const std::string type;
  const std::optional<URL> webpage;
};
