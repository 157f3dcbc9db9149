/*
 * Checks that SigningEntitlements::fromJSON turns any text, whether well-formed or not, into a
 * record of app groups plus a problem text instead of failing. Each EntitlementsCase pairs a JSON
 * text with the groups it should yield and the expected problem. One parameterized test compares
 * both parts for every case, and each case's name becomes its test name.
 */
#include "platform/modules/SigningEntitlements.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct EntitlementsCase {
  const char* name;
  std::string text;
  std::vector<std::string> appGroups;
  // The whole problem text, or, when `problemIsPrefix`, how it starts (the
  // rest is the parser's own account of the fault).
  std::string problem;
  // When true, the test also requires the actual problem to be strictly longer than the prefix, so
  // the parser's own account after it must not be empty.
  bool problemIsPrefix = false;
};

// Lets googletest name a failing case by its `name` instead of dumping the struct's bytes.
void PrintTo(const EntitlementsCase& entry, std::ostream* out) {
  *out << entry.name;
}

class SigningEntitlementsTest : public testing::TestWithParam<EntitlementsCase> {};

TEST_P(SigningEntitlementsTest, AlwaysAnswersARecord) {
  const EntitlementsCase& entry = GetParam();
  const SigningEntitlements entitlements = SigningEntitlements::fromJSON(entry.text);
  EXPECT_EQ(entitlements.appGroups(), entry.appGroups);
  if (entry.problemIsPrefix) {
    EXPECT_TRUE(entitlements.problem().starts_with(entry.problem)) << entitlements.problem();
    // Strictly greater, so a problem equal to the bare prefix fails the case.
    EXPECT_GT(entitlements.problem().size(), entry.problem.size());
  } else {
    EXPECT_EQ(entitlements.problem(), entry.problem);
  }
}

// The cases show that only the skipped parts are reported: wrong-typed entries are dropped one at
// a time with their index, and the messages are joined by "; ". For example, ["group.a", 7, null,
// "group.b"] keeps both groups and reports entries 1 and 2. A text that is not an object, or not
// JSON at all, yields no groups.
const EntitlementsCase EntitlementsCases[] = {
    {"EmptyObject", "{}", {}, ""},
    {"ApplicationGroups",
     R"({"appGroups": ["group.a", "group.b"], "unusedKey": 1})",
     {"group.a", "group.b"},
     ""},
    {"ApplicationGroupsNotAnArray",
     R"({"appGroups": "group.a"})",
     {},
     R"("appGroups" is string, not an array of texts; skipped)"},
    {"ApplicationGroupEntriesOfTheWrongType",
     R"({"appGroups": ["group.a", 7, null, "group.b"]})",
     {"group.a", "group.b"},
     R"("appGroups" entry 1 is number, not a text; skipped; )"
     R"("appGroups" entry 2 is null, not a text; skipped)"},
    {"Array", "[]", {}, "signing entitlements are not a JSON object but array"},
    {"Number", "42", {}, "signing entitlements are not a JSON object but number"},
    {"InvalidText", R"({"appGroups": [)", {}, "signing entitlements are not JSON: ", true},
    {"TrailingText", "{} {}", {}, "signing entitlements are not JSON: ", true},
    {"EmptyText", "", {}, "signing entitlements are not JSON: the text is empty"},
};

INSTANTIATE_TEST_SUITE_P(Texts, SigningEntitlementsTest, testing::ValuesIn(EntitlementsCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
