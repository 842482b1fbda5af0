/*
 * Runs the depth check and the parser of JsonText over the same texts, for both the plain and the
 * ordered JSON type. Text that is nested too deeply or malformed must come back as a discarded
 * value.
 */
#include "backend/transport/json_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace zq {
namespace {

TEST(JsonTextTest, RefusesDeepNestingBeforeParsingAndIgnoresBracketsInStrings) {
  // Exactly kMaxDepth levels are still allowed; the extra pair of brackets in pastLimit makes
  // kMaxDepth + 1, the first depth refused.
  const std::string atLimit =
      std::string(JsonText::kMaxDepth, '[') + std::string(JsonText::kMaxDepth, ']');
  const std::string pastLimit = "[" + atLimit + "]";
  struct Case {
    std::string text;
    bool deep;
    bool parsed;
  };
  const Case cases[] = {
      {atLimit, false, true},
      {pastLimit, true, false},
      // Brackets inside strings, escaped quotes included, are text.
      {"{\"a\":\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"}", false, true},
      // Unbalanced closers never make the count wrap.
      {std::string(10, ']') + "[1]", false, false},
      {"not json", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(JsonText::NestsDeeperThan(c.text, JsonText::kMaxDepth), c.deep);
    EXPECT_EQ(!JsonText::Parse<nlohmann::json>(c.text).is_discarded(), c.parsed);
    EXPECT_EQ(!JsonText::Parse<nlohmann::ordered_json>(c.text).is_discarded(), c.parsed);
  }
}

}  // namespace
}  // namespace zq
