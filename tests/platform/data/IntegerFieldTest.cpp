// Whole-number fields take every value of their type, both ends included, and refuse one past
// either end instead of wrapping it into range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/data/LoadContext.h"
#include "platform/data/TypeBuilder.h"

namespace ra {
namespace {

template <class T>
void expectEndsAcceptedAndOnePastRefused(const char* type) {
  using L = std::numeric_limits<T>;
  const int64_t lo = int64_t(L::min());
  const int64_t hi = int64_t(std::min<uint64_t>(uint64_t(L::max()), uint64_t(std::numeric_limits<int64_t>::max())));
  for (int64_t end : {lo, hi}) {
    LoadContext ctx("scene.json");
    T out{};
    EXPECT_TRUE(FieldCodec<T>::read(Json(end), out, ctx)) << type << " " << end << ": " << ctx.errorText();
    EXPECT_EQ(int64_t(out), end) << type;
  }
  // One below the minimum and one above the maximum, where the JSON can hold them.
  Json below = lo == std::numeric_limits<int64_t>::min() ? Json(-9.3e18) : Json(lo - 1);
  Json above = hi == std::numeric_limits<int64_t>::max() ? Json(uint64_t(hi) + 1) : Json(hi + 1);
  for (const Json& past : {below, above}) {
    LoadContext ctx("scene.json");
    T out = T(7);
    EXPECT_FALSE(FieldCodec<T>::read(past, out, ctx)) << type << " " << past.dump();
    EXPECT_EQ(out, T(7)) << type << ": a refused value must not be stored";
    EXPECT_NE(ctx.errorText().find("scene.json"), std::string::npos) << ctx.errorText();
  }
}

TEST(IntegerField, EveryWidthTakesItsEndsAndRefusesOnePast) {
  expectEndsAcceptedAndOnePastRefused<int8_t>("int8");
  expectEndsAcceptedAndOnePastRefused<uint8_t>("uint8");
  expectEndsAcceptedAndOnePastRefused<int16_t>("int16");
  expectEndsAcceptedAndOnePastRefused<int>("int");
  expectEndsAcceptedAndOnePastRefused<uint32_t>("uint32");
  expectEndsAcceptedAndOnePastRefused<int64_t>("int64");
}

TEST(IntegerField, UnsignedHexStringsStopAtTheTypesEnd) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {{"0xFFFFFFFF", true}, {"0x100000000", false}, {"0x0", true}};
  for (const Case& c : cases) {
    LoadContext ctx("scene.json");
    uint32_t out = 0;
    EXPECT_EQ(FieldCodec<uint32_t>::read(Json(c.text), out, ctx), c.accepted) << c.text;
  }
}

}  // namespace
}  // namespace ra
