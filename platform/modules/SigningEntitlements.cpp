/*
 * Reads signing entitlements from JSON text into a record that holds the application groups found
 * plus a description of every fault met on the way. Parse errors are caught here, so no parser
 * exception leaves fromJSON, and a fault stops reading only when the text as a whole is unusable.
 */
#include "platform/modules/SigningEntitlements.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr std::string_view AppGroupsKey = "appGroups";

// Joins faults with "; " and no leading separator: adding "a" and then "b" gives "a; b".
void addFault(std::string& faults, std::string_view fault) {
  if (!faults.empty()) {
    faults += "; ";
  }
  faults += fault;
}

// The parser's own message without its "[json.exception...] " tag.
std::string parseFaultMessage(const nlohmann::json::exception& error) {
  std::string_view message = error.what();
  if (const std::size_t tagEnd = message.find("] "); tagEnd != std::string_view::npos) {
    message.remove_prefix(tagEnd + 2);
  }
  return std::string(message);
}

}  // namespace

SigningEntitlements SigningEntitlements::fromJSON(std::string_view text) {
  SigningEntitlements entitlements;
  // Checked before parsing so the empty text gets its own message instead of the parser's.
  if (text.empty()) {
    entitlements.fault = "signing entitlements are not JSON: the text is empty";
    return entitlements;
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    entitlements.fault = "signing entitlements are not JSON: " + parseFaultMessage(error);
    return entitlements;
  }
  // type_name gives the JSON type found, such as array or string, for the message.
  if (!document.is_object()) {
    entitlements.fault =
        std::string("signing entitlements are not a JSON object but ") + document.type_name();
    return entitlements;
  }

  const auto appGroups = document.find(AppGroupsKey);
  // A missing "appGroups" is no fault: the record has no groups and an empty problem.
  if (appGroups == document.end()) {
    return entitlements;
  }
  if (!appGroups->is_array()) {
    addFault(entitlements.fault, std::string("\"appGroups\" is ") + appGroups->type_name() +
                                     ", not an array of texts; skipped");
    return entitlements;
  }
  // Bad entries are skipped one at a time: ["a", 1, "b"] keeps a and b and records entry 1 as
  // number.
  for (std::size_t index = 0; index < appGroups->size(); ++index) {
    const nlohmann::json& group = (*appGroups)[index];
    if (group.is_string()) {
      entitlements.groups.push_back(group.get<std::string>());
    } else {
      addFault(entitlements.fault, "\"appGroups\" entry " + std::to_string(index) + " is " +
                                       group.type_name() + ", not a text; skipped");
    }
  }
  return entitlements;
}
