/*
 * Parses query strings into run options and compares the result, or the error text, with what is
 * expected. Good values must land in their fields, and an empty string leaves the defaults.
 * Refusals must name the option, and a bad value is worded as parseRunOptions words it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/PageOptions.h"

namespace ra {
namespace {

using ::testing::HasSubstr;

TEST(PageOptions, ReadsTheTestOptionsOfTheAddress) {
  auto o = parsePageOptions("?autoplay&seconds=30.5&scene=2&seed=7&fps=30");
  ASSERT_TRUE(o) << o.error().message;
  EXPECT_TRUE(o->autoplay);
  EXPECT_EQ(o->seconds, 30.5);
  EXPECT_EQ(o->scene, 2);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->fps, 30.0f);

  auto none = parsePageOptions("");
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->autoplay);
  EXPECT_EQ(none->seed, 0u);
  EXPECT_EQ(none->scene, 0);
  EXPECT_FALSE(none->seconds);
}

TEST(PageOptions, ABadValueGetsTheCommandLinesMessageUnderItsPageName) {
  auto native = parseRunOptions({"--seconds", "abc"});
  ASSERT_FALSE(native);
  auto page = parsePageOptions("seconds=abc");
  ASSERT_FALSE(page);
  // The command line's message starts with "--seconds abc", so dropping two characters leaves
  // "seconds abc" to follow the page prefix.
  EXPECT_EQ(page.error().message, "page option " + native.error().message.substr(2));
  EXPECT_THAT(page.error().message, HasSubstr("seconds abc"));
}

TEST(PageOptions, UnknownMalformedAndFileOptionsAreRefusedByName) {
  EXPECT_THAT(parsePageOptions("speed=3").error().message,
              HasSubstr("page option speed: unknown (expected autoplay"));
  EXPECT_THAT(parsePageOptions("save=/tmp").error().message, HasSubstr("page option save: unknown"));
  EXPECT_THAT(parsePageOptions("seconds").error().message, HasSubstr("expected seconds=VALUE"));
  EXPECT_THAT(parsePageOptions("autoplay=1").error().message, HasSubstr("takes no value"));
  EXPECT_THAT(parsePageOptions("seed=%4").error().message, HasSubstr("two hexadecimal digits"));
  // Escapes are decoded before the number is read: %34 is "4" and %32 is "2", giving 42.
  auto decoded = parsePageOptions("seed=%34%32");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->seed, 42u);
}

}  // namespace
}  // namespace ra
