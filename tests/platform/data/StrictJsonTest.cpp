#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/data/StrictJson.h"

namespace ra::test {
namespace {

using Json = nlohmann::json;

/// Equal values of equal kinds all the way down (the library's == takes 1, 1u and 1.0 as equal).
::testing::AssertionResult same(const Json& a, const Json& b, const std::string& at = "") {
  if (a.type() != b.type() || a.is_number_unsigned() != b.is_number_unsigned() ||
      a.is_number_float() != b.is_number_float())
    return ::testing::AssertionFailure() << (at.empty() ? "/" : at) << ": " << a.dump() << " vs " << b.dump();
  if (a.is_object()) {
    // With equal sizes, finding each key of a in b proves that the key sets match, so b needs no
    // walk of its own.
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key())) return ::testing::AssertionFailure() << at << ": no key " << it.key();
      // The path serves only the failure message, so keys go in raw, without the ~0 and ~1 escapes
      // that the parser's own pointers use.
      if (auto r = same(*it, b[it.key()], at + "/" + it.key()); !r) return r;
    }
  } else if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
    for (size_t i = 0; i < a.size(); ++i)
      if (auto r = same(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
  } else if (a.is_number_float() ? std::signbit(a.get<double>()) != std::signbit(b.get<double>()) || a != b
                                 : a != b) {
    // Scalars end here. Floats also compare their sign bits, because -0.0 == 0.0 holds and a lost
    // minus sign would otherwise go unnoticed.
    return ::testing::AssertionFailure() << (at.empty() ? "/" : at) << ": " << a.dump() << " vs " << b.dump();
  }
  return ::testing::AssertionSuccess();
}

TEST(StrictJson, ReadsWhatTheLibraryReads) {
  const char* texts[] = {
      R"({"a": [1, -2, 3.5, true, false, null, "s", {"b": [], "": {}}], "c": {"d": 18446744073709551615}})",
      "[[], [[1], {\"x\": [2, {\"y\": 3}]}], \"z\"]\r\n\t ",
      "5",
      "null",
      // Numbers: the library keeps negative integers signed and others unsigned, the rest doubles.
      "[0, -0, 0.0, -0.0, 12, -12, 1.5e3, 1E-2, 2.5e+2, 9223372036854775807, -9223372036854775808]",
      // Each edge of the integers in a document of its own: one value that needs the full way sends
      // the whole document there and would hide how the short way reads the others.
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "[1e-400, 2.2250738585072011e-308, 4.9e-324, 1.7976931348623157e308]",
      "[0.1, 0.30000000000000004, 123456789012345678901234567890.5, 3.14159265358979323846264338327950288]",
      // Strings: the one-letter escapes, then \u escapes (with a surrogate pair) and bytes beyond
      // ASCII, each in a file of its own (one of them sends the whole file the full way).
      R"(["plain", "a\"b\\c\/d\be\ff\ng\rh\ti", {"key\n": 2, "~/": 3}])",
      R"(["\u00e9\u4e2d\ud83d\ude00", {"k\u0041y": 1}])",
      "[\"caf\xc3\xa9\", \"del \x7f\"]",
      "\xef\xbb\xbf{\"after a byte order mark\": 1}",
  };
  for (const char* text : texts) {
    auto parsed = parseStrictJson(text, "f.json");
    ASSERT_TRUE(parsed.ok()) << text << ": " << parsed.error().message;
    EXPECT_TRUE(same(parsed.value(), Json::parse(text))) << text;
  }
}

TEST(StrictJson, ReadsEveryShippedFileAsTheLibraryDoes) {
  namespace fs = std::filesystem;
  int files = 0;
  for (const std::string root : {RA_ASSETS_DIR, RA_TEST_DATA_DIR})
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".json") continue;
      // Binary mode hands both parsers the file's exact bytes, with no translation of line
      // endings.
      std::ifstream in(entry.path(), std::ios::binary);
      std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      // With false as the third argument, malformed text gives a discarded value instead of
      // throwing, so broken fixtures do not end the loop.
      Json library = Json::parse(text, nullptr, false);
      auto parsed = parseStrictJson(text, entry.path().string());
      // Every shipped file reads; of the test fixtures some are broken on purpose.
      if (root == RA_ASSETS_DIR) {
        EXPECT_TRUE(parsed.ok()) << parsed.error().message;
      }
      // What the library refuses, the strict parser must refuse too. The reverse is allowed for
      // test fixtures: a repeated key, for one, passes the library but not the strict parser.
      if (library.is_discarded()) {
        EXPECT_FALSE(parsed.ok()) << entry.path();
      } else if (parsed.ok()) {
        EXPECT_TRUE(same(parsed.value(), library)) << entry.path();
      }
      ++files;
    }
  // Keeps the test from passing because the roots held next to nothing to compare.
  EXPECT_GT(files, 100);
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
      // Syntax errors with a plain cause say it after the library's reason.
      {"{\"a\": 1,\n}",
       "f.json: invalid JSON at line 2, column 1: syntax error while parsing object key - unexpected '}'; "
       "expected string literal (likely a comma after the last item)"},
      {"[1, 2 , ]",
       "f.json: invalid JSON at line 1, column 9: syntax error while parsing value - unexpected ']'; "
       "expected '[', '{', or a literal (likely a comma after the last item)"},
      {R"({"a": 1 "b": 2})",
       "f.json: invalid JSON at line 1, column 11: syntax error while parsing object - unexpected string "
       "literal; expected '}' (likely a missing comma before it)"},
      {"[1\n 2]",
       "f.json: invalid JSON at line 2, column 2: syntax error while parsing array - unexpected number "
       "literal; expected ']' (likely a missing comma before it)"},
      {R"([{"a": 1} {"b": 2}])",
       "f.json: invalid JSON at line 1, column 11: syntax error while parsing array - unexpected '{'; "
       "expected ']' (likely a missing comma before it)"},
      {R"({"a": [1, 2] "b": true})",
       "f.json: invalid JSON at line 1, column 16: syntax error while parsing object - unexpected string "
       "literal; expected '}' (likely a missing comma before it)"},
      // No plain cause: a value is missing, not a comma.
      {R"({"a": })",
       "f.json: invalid JSON at line 1, column 7: syntax error while parsing value - unexpected '}'; "
       "expected '[', '{', or a literal"},
  };
  for (const Case& c : cases) {
    auto parsed = parseStrictJson(c.text, "f.json");
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_EQ(parsed.error().message, c.error) << c.text;
  }
  EXPECT_TRUE(parseStrictJson(deep, "f.json").ok()) << "256 levels are allowed";
  // The same edge in objects, which the short way reads by a path of their own.
  auto objects = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"k\": ";
    return text + "1" + std::string(size_t(levels), '}');
  };
  EXPECT_TRUE(parseStrictJson(objects(256), "f.json").ok()) << "256 levels of objects are allowed";
  auto tooDeep = parseStrictJson(objects(257), "f.json");
  ASSERT_FALSE(tooDeep.ok());
  EXPECT_NE(tooDeep.error().message.find("nested deeper than 256 levels"), std::string::npos) << tooDeep.error().message;
}

// Text that is not UTF-8 (a stray continuation byte, a lead byte without its continuation, an
// overlong form) is refused, each in a document of its own, as the library refuses it.
TEST(StrictJson, RefusesBytesThatAreNotUtf8) {
  const char* texts[] = {"[\"\x80\"]", "{\"a\xbf\": 1}", "[\"\xc3\"]", "[\"\xc0\xaf\"]", "\"\xed\xa0\x80\""};
  for (const char* text : texts) {
    EXPECT_TRUE(Json::parse(text, nullptr, false).is_discarded()) << text;
    EXPECT_FALSE(parseStrictJson(text, "f.json").ok()) << text;
  }
}

}  // namespace
}  // namespace ra::test
