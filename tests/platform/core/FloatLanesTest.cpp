// Four-lane floats: every operation gives, lane by lane, the same bits as the scalar form, for the
// vector unit in use and for the plain lanes, including zeros of both signs, infinities, NaN and
// subnormals. The rope solver's results depend on it being so.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/Float4.h"

namespace ra::test {
namespace {

uint32_t bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

std::vector<float> samples() {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> v = {0.0f,  -0.0f,   1.0f,        -1.0f, 0.1f, -3.75f, 1e-40f /* subnormal */,
                          1e30f, -1e-30f, 123456.789f, inf,   -inf, 2.0f,   std::sqrt(2.0f)};
  // One NaN is enough: which NaN comes out of an operation on NaNs is not promised, only that one does.
  v.push_back(std::numeric_limits<float>::quiet_NaN());
  return v;
}

bool sameBits(float a, float b) { return (std::isnan(a) && std::isnan(b)) || bits(a) == bits(b); }

// Checks each lane of F against Float1 for every pair of samples (a in every lane position).
template <class F>
void expectLanesMatchScalar(const char* name) {
  const std::vector<float> s = samples();
  for (float a : s)
    for (float b : s) {
      const float as[4] = {a, b, -a, 1.0f}, bs[4] = {b, a, b, a};
      const F x = F::load(as), y = F::load(bs);
      auto check = [&](const char* op, F got, auto scalar) {
        float out[4];
        got.store(out);
        for (int k = 0; k < 4; ++k) {
          const float want = scalar(Float1{as[k]}, Float1{bs[k]}).v;
          ASSERT_TRUE(sameBits(out[k], want)) << name << " " << op << " lane " << k << ": " << as[k] << ", "
                                              << bs[k] << " gave " << out[k] << ", scalar " << want;
        }
      };
      check("+", x + y, [](Float1 p, Float1 q) { return p + q; });
      check("-", x - y, [](Float1 p, Float1 q) { return p - q; });
      check("*", x * y, [](Float1 p, Float1 q) { return p * q; });
      check("/", x / y, [](Float1 p, Float1 q) { return p / q; });
      check("negate", -x, [](Float1 p, Float1) { return -p; });
      check("sqrt", sqrt(x), [](Float1 p, Float1) { return sqrt(p); });
      check("select by >", select(x > y, x, y), [](Float1 p, Float1 q) { return select(p > q, p, q); });
      check("select by !=", select(x != y, x, y), [](Float1 p, Float1 q) { return select(p != q, p, q); });
      if (!std::isnan(a) && !std::isnan(b) && (a != 0 || b != 0)) {  // see Float1's min and max
        check("min", min(x, y), [](Float1 p, Float1 q) { return min(p, q); });
        check("max", max(x, y), [](Float1 p, Float1 q) { return max(p, q); });
      }
      bool anyGreater = false, allGreater = true;
      for (int k = 0; k < 4; ++k) {
        anyGreater |= as[k] > bs[k];
        allGreater &= as[k] > bs[k];
      }
      ASSERT_EQ(F::any(x > y), anyGreater) << name << " any " << a << ", " << b;
      ASSERT_EQ(F::all(x > y), allGreater) << name << " all " << a << ", " << b;
    }
  float out[4];
  F::set(1, 2, 3, 4).store(out);
  EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{1, 2, 3, 4})) << name;
  F::splat(-0.0f).store(out);
  for (float f : out) EXPECT_EQ(bits(f), bits(-0.0f)) << name;
}

TEST(FloatLanes, EveryOperationMatchesTheScalarFormBitForBit) {
  expectLanesMatchScalar<Float4>("vector");
  expectLanesMatchScalar<Float4Plain>("plain");
}

TEST(FloatLanes, ForLanesVisitsEachIndexOnceFourAtATimeThenSingly) {
  for (int count : {0, 1, 3, 4, 5, 8, 11}) {
    std::vector<int> seen(size_t(count), 0);
    int wide = 0;
    forLanes(0, count, [&](int i, auto lane) {
      constexpr int width = decltype(lane)::kWidth;
      wide += width == 4;
      for (int k = 0; k < width; ++k) ++seen[size_t(i + k)];
    });
    EXPECT_EQ(seen, std::vector<int>(size_t(count), 1)) << count;
    EXPECT_EQ(wide, count / 4) << count;
  }
}

}  // namespace
}  // namespace ra::test
