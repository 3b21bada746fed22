/*
 * Checks both outcomes of ParseJson. On success the returned error is empty and the document is in
 * the output argument; on failure the error carries a line, a column and a reason, and the output
 * is null. The last test holds the nesting limit from both sides, with 128 levels accepted and far
 * deeper texts refused.
 */
#include "engine/data/json_parse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {

TEST(ParseJson, ReadsADocument) {
  nlohmann::json j;
  ASSERT_FALSE(ParseJson(R"({"a": [1, 2.5, "x", null, true], "b": {"c": {}}, "a2": -3})", j));
  EXPECT_EQ(j, nlohmann::json::parse(R"({"a": [1, 2.5, "x", null, true], "b": {"c": {}}, "a2": -3})"));
}

// Errors give the line, the column and a short reason, and never the characters that were read:
// the text can hold a secret.
TEST(ParseJson, ErrorsNameLineColumnAndReasonButNeverTheText) {
  struct Case {
    const char* name;
    std::string text;
    // Both count from 1, and the column is that of the last character read. In the missing comma
    // case the unexpected text "SECRET" spans columns 11 to 18, so 18 is reported; a text cut
    // after 13 characters gives 14.
    size_t line, column;
    const char* reason;
  } cases[] = {
      {"bad literal", "{\n  \"k\": SECRETword\n}", 2, 8,
       "syntax error while parsing value - invalid literal"},
      {"cut in a text", "{\"k\": \"SECRET", 1, 14,
       "syntax error while parsing value - invalid string: missing closing quote"},
      {"bad escape", "{\"k\": \"SECRET\\q\"}", 1, 15,
       "syntax error while parsing value - invalid string: forbidden character after backslash"},
      {"control character", "{\"k\": \"SECRET\x01\"}", 1, 14,
       "syntax error while parsing value - invalid string: control character U+0001 (SOH) must be "
       "escaped to \\u0001"},
      {"missing comma", "{\"k\": \"a\" \"SECRET\"}", 1, 18,
       "syntax error while parsing object - unexpected string literal; expected '}'"},
      {"number beyond double", "[1,\n 1e400]", 2, 6, "number out of range"},
      {"empty", "", 1, 1,
       "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
      {"too deep", std::string(129, '[') + std::string(129, ']'), 1, 129, "nested deeper than 128 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as a number, so the null check below proves that a failed parse resets the output.
    nlohmann::json j = 7;
    const auto error = ParseJson(c.text, j);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, c.line);
    EXPECT_EQ(error->column, c.column);
    EXPECT_EQ(error->reason, c.reason);
    EXPECT_EQ(error->reason.find("SECRET"), std::string::npos);
    EXPECT_TRUE(j.is_null());
  }
}

TEST(ParseJson, NestingIsCappedWithoutExhaustingTheStack) {
  nlohmann::json j;
  EXPECT_FALSE(ParseJson(std::string(128, '[') + std::string(128, ']'), j)) << "128 levels are allowed";
  for (const char open : {'[', '{'}) {
    std::string deep;
    // The brackets are left open on purpose: a parser that read to the end would report unexpected
    // end of input, so the depth reason shows that it stopped early. Lists and objects count
    // alike.
    for (int i = 0; i < 1000000; ++i) deep += open == '[' ? "[" : "{\"a\":";
    const auto error = ParseJson(deep, j);  // a million levels: refused at the 129th
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, "nested deeper than 128 levels");
  }
}

}  // namespace
}  // namespace engine
