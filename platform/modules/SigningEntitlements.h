#pragma once
// SigningEntitlements: the code-signing entitlements the application was
// built with, as the module system reads them (the application groups whose
// shared containers the file system may use).
//
// fromJSON always answers a record and never throws. A JSON object gives its
// entitlements; a text that is not JSON (the empty text included), or JSON
// that is not an object, gives a record with no entitlements whose problem()
// says what was wrong. Entries of an unexpected type are skipped and named in
// problem(): an "appGroups" that is not an array, and each of its elements
// that is not a text. Keys the module system does not use are ignored.
//
//   SigningEntitlements entitlements = SigningEntitlements::fromJSON("{}");
//   entitlements.appGroups();  // empty
//   entitlements.problem();    // empty

#include <string>
#include <string_view>
#include <vector>

class SigningEntitlements {
 public:
  static SigningEntitlements fromJSON(std::string_view text);

  // The application groups ("appGroups": an array of texts), in order.
  const std::vector<std::string>& appGroups() const { return groups; }

  // Empty when the text was read without fault; otherwise every fault,
  // separated by "; ".
  const std::string& problem() const { return fault; }

  friend bool operator==(const SigningEntitlements&, const SigningEntitlements&) = default;

 private:
  std::vector<std::string> groups;
  std::string fault;
};
