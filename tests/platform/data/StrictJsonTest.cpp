#include <gtest/gtest.h>

#include <string>

#include "platform/data/StrictJson.h"

namespace ra::test {
namespace {

using Json = nlohmann::json;

TEST(StrictJson, ReadsWhatTheLibraryReads) {
  for (const char* text :
       {R"({"a": [1, -2, 3.5, true, null, "s", {"b": [], "": {}}], "c": {"d": 18446744073709551615}})",
        R"([[], [[1], {"x": [2, {"y": 3}]}], "z"])", "5", R"("text")", "null"}) {
    auto parsed = parseStrictJson(text, "f.json");
    ASSERT_TRUE(parsed.ok()) << text << ": " << parsed.error().message;
    EXPECT_EQ(parsed.value(), Json::parse(text)) << text;
  }
}

TEST(StrictJson, RefusesWithThePointerOfWhatIsWrong) {
  struct Case {
    std::string text, error;
  };
  const std::string deep = std::string(256, '[') + std::string(256, ']');
  std::string tooDeepAt;
  for (int i = 0; i < 256; ++i) tooDeepAt += "/0";
  const Case cases[] = {
      {R"({"a": 1, "a": 2})", "f.json: /a: the key \"a\" is given twice"},
      {R"({"a": [1, {"b": 1, "c": [], "b": 2}]})", "f.json: /a/1/b: the key \"b\" is given twice"},
      {R"({"x/y": {"m~n": 1, "m~n": 2}})", "f.json: /x~1y/m~0n: the key \"m~n\" is given twice"},
      // A number beyond a double: where it would have gone, after whatever came before it.
      {"1e999", "f.json: /: a number too large for a double"},
      {R"([[1, 2], [3, 1e999]])", "f.json: /1/1: a number too large for a double"},
      {R"({"a": [{"b": 1}, 2, -1e999]})", "f.json: /a/2: a number too large for a double"},
      {R"({"a": {"b": [1]}, "c": 1e999})", "f.json: /c: a number too large for a double"},
      {"[" + deep + "]", "f.json: " + tooDeepAt + ": nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    auto parsed = parseStrictJson(c.text, "f.json");
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_EQ(parsed.error().message, c.error) << c.text;
  }
  EXPECT_TRUE(parseStrictJson(deep, "f.json").ok()) << "256 levels are allowed";
}

}  // namespace
}  // namespace ra::test
