// Designer curves and gradients, and the colour type they use.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Curve.h"
#include "platform/core/Gradient.h"

namespace ra {
namespace {

void expectNear(Color a, Color b, float eps = 1e-5f) {
  EXPECT_NEAR(a.r, b.r, eps) << "r";
  EXPECT_NEAR(a.g, b.g, eps) << "g";
  EXPECT_NEAR(a.b, b.b, eps) << "b";
  EXPECT_NEAR(a.a, b.a, eps) << "a";
}

TEST(Curve, EmptyAndSingleKey) {
  EXPECT_EQ(Curve().evaluate(0.5f), 0);
  Curve one({{2, 7, 1, 1}});
  for (float t : {-10.0f, 2.0f, 50.0f}) EXPECT_EQ(one.evaluate(t), 7);
  EXPECT_EQ(one.duration(), 0);
  for (float t : {-1.0f, 0.5f, 9.0f}) EXPECT_EQ(Curve::constant(3).evaluate(t), 3);
}

TEST(Curve, LinearTangentsGiveAStraightLineAndClampOutside) {
  Curve c = Curve::linear(1, 2, 3, 6);
  struct Case {
    float t, v;
  } cases[] = {{1, 2}, {1.5f, 3}, {2, 4}, {2.75f, 5.5f}, {3, 6}, {0, 2}, {-100, 2}, {4, 6}, {1e9f, 6}};
  for (const Case& k : cases) EXPECT_NEAR(c.evaluate(k.t), k.v, 1e-5f) << k.t;
  EXPECT_EQ(c.duration(), 2);
  EXPECT_EQ(c.length(), 2);
  EXPECT_NEAR(Curve::linear01().evaluate(0.3f), 0.3f, 1e-6f);
  EXPECT_EQ(Curve::linear(1, 4, 1, 9).length(), 1);  // zero span: no division by zero
}

TEST(Curve, HermiteUsesOutThenInTangentScaledBySegment) {
  // Flat tangents give smoothstep; keys are hit exactly.
  Curve flat({{0, 0, 0, 0}, {2, 1, 0, 0}});
  EXPECT_NEAR(flat.evaluate(0.5f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3 at s = 0.25
  EXPECT_NEAR(flat.evaluate(1), 0.5f, 1e-6f);
  // Only the left key's out and the right key's in matter: swapping the unused ones changes nothing.
  Curve a({{0, 0, 99, 1}, {2, 0, -1, -99}});
  Curve b({{0, 0, -5, 1}, {2, 0, -1, 42}});
  // h10 * m0 + h11 * m1 at s = 0.25 with m = tangent * 2: 0.140625 * 2 - 0.046875 * (-2).
  EXPECT_NEAR(a.evaluate(0.5f), 0.375f, 1e-6f);
  EXPECT_EQ(a.evaluate(0.5f), b.evaluate(0.5f));
}

TEST(Curve, KeysStaySortedAndPickTheRightSegment) {
  Curve c;
  c.addKey(2, 20);
  c.addKey(0, 0);
  EXPECT_EQ(c.addKey(1, 10), 1);
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c[0].time, 0);
  EXPECT_EQ(c[2].time, 2);
  EXPECT_EQ(c.evaluate(1), 10);
  EXPECT_NEAR(c.evaluate(1.5f), 15, 1e-5f);  // flat tangents, symmetric segment midpoint
  c.removeKey(1);
  EXPECT_NEAR(c.evaluate(1), 10, 1e-5f);
  // Keys handed over out of order are sorted.
  Curve d({{1, 5, 0, 0}, {0, 1, 0, 0}});
  EXPECT_EQ(d.evaluate(-1), 1);
  EXPECT_EQ(d.evaluate(2), 5);
}

TEST(Curve, DuplicateTimesAndStepsAndNaN) {
  // A jump: two keys at the same time never divide by a zero span.
  Curve jump({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
  EXPECT_EQ(jump.evaluate(0.5f), 0);
  EXPECT_EQ(jump.evaluate(1.5f), 5);
  EXPECT_TRUE(std::isfinite(jump.evaluate(1)));
  const float inf = std::numeric_limits<float>::infinity();
  Curve step({{0, 1, 0, inf}, {1, 3, inf, 0}});
  EXPECT_EQ(step.evaluate(0.9f), 1);
  EXPECT_EQ(step.evaluate(1), 3);
  EXPECT_TRUE(std::isnan(Curve::linear01().evaluate(std::nanf(""))));
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
  Gradient g({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {0, 0.5f}});
  expectNear(g.evaluate(0.5f), {0.5f, 0, 0.5f, 0});
  expectNear(g.evaluate(0.25f), {0.75f, 0, 0.25f, 0.5f});
  expectNear(g.evaluate(-1), {1, 0, 0, 1});
  expectNear(g.evaluate(2), {0, 0, 1, 0});
}

TEST(Gradient, DefaultsAndTwoColor) {
  expectNear(Gradient().evaluate(0.3f), Color::white());
  Gradient onlyAlpha({}, {{0.2f, 0}, {0.6f, 1}});
  expectNear(onlyAlpha.evaluate(0.5f), {1, 1, 1, 0.4f});
  Gradient g = Gradient::twoColor(Color(0, 0, 0, 0), Color(1, 0.5f, 0, 1));
  expectNear(g.evaluate(0.5f), {0.5f, 0.25f, 0, 0.5f});
  // Keys in any order, three of them: the middle segment is picked.
  Gradient three({{Color::white(), 1}, {Color::black(), 0}, {Color::red(), 0.5f}}, {});
  expectNear(three.evaluate(0.75f), {1, 0.5f, 0.5f, 1});
}

TEST(Color, LerpClampsAndArithmetic) {
  Color a{0, 0.5f, 1, 0}, b{1, 0.5f, 0, 1};
  expectNear(Color::lerp(a, b, 0.25f), {0.25f, 0.5f, 0.75f, 0.25f});
  EXPECT_EQ(Color::lerp(a, b, -3), a);
  EXPECT_EQ(Color::lerp(a, b, 7), b);
  expectNear(Color(0.5f, 1, 0.2f, 1) * Color(0.5f, 0.5f, 1, 0.5f), {0.25f, 0.5f, 0.2f, 0.5f});
  expectNear(Color::white() * 0.5f, {0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_EQ(Color::red().withAlpha(0.3f), Color(1, 0, 0, 0.3f));
  EXPECT_EQ(Color::clear().a, 0);
}

TEST(Color, FromHex) {
  auto c = Color::fromHex("#FF8000");
  ASSERT_TRUE(c);
  expectNear(*c, {1, 128 / 255.0f, 0, 1});
  auto d = Color::fromHex("#00ff0080");
  ASSERT_TRUE(d);
  expectNear(*d, {0, 1, 0, 128 / 255.0f});
  for (const char* bad : {"", "#", "FF8000", "#FF800", "#FF80000", "#GG0000", "#FF0000FF0", " #FF0000"})
    EXPECT_FALSE(Color::fromHex(bad)) << bad;
}

}  // namespace
}  // namespace ra
