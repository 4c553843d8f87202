// The seeded generator: repeatable, in range, roughly uniform.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Random.h"

namespace ra {
namespace {

// Two generators with one seed must agree draw by draw, while a third with the neighbouring seed
// must part from them.
TEST(Random, SameSeedSameSequenceDifferentSeedDifferent) {
  Random a(42), b(42), c(43);
  int differ = 0;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.nextUInt();
    ASSERT_EQ(x, b.nextUInt());
    // Adds 1 for a differing pair. Unrelated streams may still meet by chance, so the bound below
    // is above 95 of 100, not exactly 100.
    differ += x != c.nextUInt();
  }
  EXPECT_GT(differ, 95);
  // Reseeding and state restore replay the stream exactly.
  a.seed(42);
  // Saved after the reseed and before the draw, so restoring it rewinds exactly one float.
  Random::State saved = a.state();
  float first = a.nextFloat();
  a.setState(saved);
  EXPECT_EQ(a.nextFloat(), first);
}

TEST(Random, GlobalStreamIsSeededAndDefaultsToZero) {
  Random::initState(0);
  Random zero(0);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Random::value(), zero.nextFloat());
  Random::initState(7);
  float x = Random::value();
  Random::initState(7);
  EXPECT_EQ(Random::value(), x);
}

TEST(Random, SeedZeroAndAllZeroStateDoNotStall) {
  Random r(0);
  uint32_t a = r.nextUInt(), b = r.nextUInt();
  EXPECT_NE(a, b);
  // A zero draw is legal on its own, so two draws are OR-ed: the check fails when both are zero,
  // the sign of a stuck generator.
  r.setState(Random::State{});
  EXPECT_NE(r.nextUInt() | r.nextUInt(), 0u);
}

TEST(Random, FloatValueCoversClosedUnitInterval) {
  Random r(1);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = r.nextFloat();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::fmin(lo, v);
    hi = std::fmax(hi, v);
  }
  // Of 200000 uniform draws about 20 fall below 1e-4 and as many above 1 - 1e-4, so a miss at
  // either end means a gap.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
  // Covers an empty range, reversed ends, and a range near 1e6, where neighbouring floats are
  // 0.0625 apart and rounding could step past an end.
  struct Case {
    float min, max;
  } cases[] = {{-0.1f, 0.3f}, {5, 5}, {10, -10}, {-1e-3f, 1e-3f}, {1e6f, 1e6f + 64}};
  Random r(2);
  for (const Case& c : cases) {
    float lo = std::fmin(c.min, c.max), hi = std::fmax(c.min, c.max);
    for (int i = 0; i < 20000; ++i) {
      float v = r.nextRange(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
}

TEST(Random, IntRangeExcludesMax) {
  struct Case {
    int min, max;
  } cases[] = {{0, 3}, {-5, -2}, {0, 1}, {7, 7}, {9, 2}, {INT32_MIN, INT32_MAX}};
  Random r(3);
  for (const Case& c : cases) {
    for (int i = 0; i < 5000; ++i) {
      int v = r.nextRange(c.min, c.max);
      // Equal or reversed ends, such as {7, 7} and {9, 2}, give min. The last case spans 2^32 - 1
      // values, a width that does not fit in an int.
      if (c.max <= c.min) {
        ASSERT_EQ(v, c.min);
      } else {
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.max);
      }
    }
  }
}

// Pearson chi-square over equal bins; with a fixed seed the figure is fixed, the bound is loose.
template <class Draw>
double chiSquare(int bins, int draws, Draw draw) {
  // The draw is used as an index unchecked, so it must lie in 0 to bins - 1.
  std::vector<int> count(static_cast<size_t>(bins));
  for (int i = 0; i < draws; ++i) ++count[static_cast<size_t>(draw())];
  double expected = double(draws) / bins, chi = 0;
  for (int c : count) chi += (c - expected) * (c - expected) / expected;
  return chi;
}

TEST(Random, RoughlyUniform) {
  Random r(12345);
  // 19 degrees of freedom: 99.9th percentile is about 43.8.
  EXPECT_LT(chiSquare(20, 100000, [&] { return r.nextRange(0, 20); }), 43.8);
  // nextFloat may return exactly 1, which would index bin 20; min folds it into bin 19.
  EXPECT_LT(chiSquare(20, 100000, [&] { return std::min(19, int(r.nextFloat() * 20)); }), 43.8);
  // Uniform over the disc: equal-area rings.
  EXPECT_LT(
      chiSquare(20, 100000, [&] { return std::min(19, int(r.nextInsideUnitCircle().sqrLength() * 20)); }),
      43.8);
}

TEST(Random, UnitShapes) {
  Random r(9);
  Vector3 mean;
  for (int i = 0; i < 20000; ++i) {
    Vector3 d = r.nextOnUnitSphere();
    ASSERT_NEAR(d.length(), 1, 1e-5f);
    mean += d;
    ASSERT_LE(r.nextInsideUnitSphere().length(), 1 + 1e-5f);
    ASSERT_LE(r.nextInsideUnitCircle().length(), 1 + 1e-5f);
  }
  // The mean of 20000 independent unit vectors has a length near 1 / sqrt(20000), about 0.007, so
  // 0.03 leaves room for chance but catches a lopsided sphere.
  EXPECT_LT((mean / 20000).length(), 0.03f);
}

}  // namespace
}  // namespace ra
