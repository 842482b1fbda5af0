/*
 * Runs ParseJsonDocument and nlohmann's own parser over the same texts, valid and broken, so the
 * expected results come from the reference parser and not from a table. Both must agree on whether
 * a text is accepted; if it is, the two trees are walked together.
 */
#include "platform/engine/json_document.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Same value and same kind of value all the way down (an unsigned 5 equals a signed 5 in
// nlohmann's comparison, but readers ask for the kind).
void ExpectSameDocument(const nlohmann::json& got, const nlohmann::json& want,
                        const std::string& where) {
  // A failure ends this call only; the caller goes on with its next key or element.
  ASSERT_EQ(got.type(), want.type()) << where;
  if (got.is_object()) {
    // With equal sizes, finding each wanted key also proves that there are no extra ones.
    ASSERT_EQ(got.size(), want.size()) << where;
    for (auto it = want.begin(); it != want.end(); ++it) {
      ASSERT_TRUE(got.contains(it.key())) << where << "." << it.key();
      ExpectSameDocument(got[it.key()], it.value(), where + "." + it.key());
    }
  } else if (got.is_array()) {
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < want.size(); ++i) {
      ExpectSameDocument(got[i], want[i], where + "[" + std::to_string(i) + "]");
    }
  } else {
    EXPECT_EQ(got, want) << where;
  }
}

TEST(JsonDocumentTest, GivesTheDocumentNlohmannsParserGives) {
  // 18446744073709551615 is the largest unsigned 64-bit integer; one more no longer fits, and
  // nlohmann reads it as a double.
  const std::string cases[] = {
      R"({"b": [1, -2, 0, 1.5, -0.25, 1e3, 18446744073709551615, -9223372036854775808],
          "a": {"t": true, "f": false, "n": null, "s": "caf\u00e9 \"q\" \\ \/ \n"}})",
      R"({"k": 1, "k": 2, "k": 3})",
      R"({"big": 18446744073709551616})",
      R"({"huge": 1e400})",
      R"(["\ud83d\ude00", "", [[]], {}])",
      R"(  7  )",
      R"("text")",
      R"(null)",
      std::string(3000, '[') + std::string(3000, ']'),
      R"({"a": 1,})",
      R"({"a": 1} x)",
      "{\"a\": \"\xff\"}",
      "",
      R"({"a": tru})",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 80));
    const nlohmann::json want = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json got = ParseJsonDocument(text);
    ASSERT_EQ(got.is_discarded(), want.is_discarded());
    if (!want.is_discarded()) ExpectSameDocument(got, want, "$");
  }
  // Stated outright because the comparison shows only agreement: of the repeated values 1, 2 and
  // 3, the last stays.
  EXPECT_EQ(ParseJsonDocument(cases[1])["k"], 3);
}

}  // namespace
}  // namespace engine
