/*
 * Gives a Value its short readable form through one generic visitor that branches at compile time
 * on the type of the alternative it holds.
 */
#include "platform/foundation/Value.h"

#include <type_traits>

std::string describeValue(const Value& value) {
  return std::visit(
      [](const auto& content) -> std::string {
        using T = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<T, bool>) {
          return content ? "yes" : "no";
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return std::to_string(content);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return "\"" + content + "\"";
        } else {
          // Only URL remains of the variant's four alternatives, so it is shown as its absolute
          // string.
          return content.absoluteString();
        }
      },
      value);
}
