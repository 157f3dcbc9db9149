#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

namespace {

// Texts are quoted as they are: the line they go on escapes them (LineText).
TEST(ValueTest, DescriptionsAreShortAndReadable) {
  const std::pair<Value, std::string> cases[] = {
      {true, "yes"},
      {false, "no"},
      {std::int64_t{-42}, "-42"},
      {std::string("com.example.mail"), "\"com.example.mail\""},
      {std::string(""), "\"\""},
      {std::string("say \"hi\"\\\n\tend\x01"), "\"say \"hi\"\\\n\tend\x01\""},
      {*URL::fromString("quarvel://start"), "quarvel://start"},
  };
  for (const auto& [value, description] : cases) {
    EXPECT_EQ(describeValue(value), description);
  }
}

}  // namespace
