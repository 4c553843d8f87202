/*
 * Compares evaluateEase() with reference formulas kept in a table of ease, name and function. The
 * main test walks the table at five points in time and then checks both ends again with tighter
 * limits. Literal midpoints guard a few eases independently of the table, and the last test covers
 * custom curves, unknown ease values and times outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Curve.h"
#include "platform/tween/Ease.h"

namespace ra {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Four parabolas joined at t = 1/d, 2/d and 2.5/d, where the curve touches 1; the added constants
// are the low points of the later arcs. At t = 0.5 the second arc applies: 7.5625 * (0.5 -
// 0.54545)^2 + 0.75 = 0.765625.
double outBounceRef(double t) {
  // n is d squared, so the first arc reaches exactly 1 at t = 1/d. Changing one without the other
  // breaks the joins.
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
  if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
  return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

// The textbook formulas, written independently of the implementation, in double precision.
struct Row {
  Ease ease;
  // Shown in failure messages to tell which ease and point went wrong.
  const char* name;
  std::function<double(double)> f;
};
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
const Row kRows[] = {
    {Ease::Linear, "Linear", [](double t) { return t; }},
    {Ease::Unset, "Unset=OutQuad", [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, "InOutSine", [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
    {Ease::OutQuad, "OutQuad", [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, "InOutQuad",
     [](double t) { return t < .5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
    {Ease::OutCubic, "OutCubic", [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, "InOutCubic",
     [](double t) { return t < .5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, "InQuart", [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, "InOutQuart",
     [](double t) { return t < .5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, "OutQuint", [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InOutQuint, "InOutQuint",
     [](double t) { return t < .5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {Ease::InExpo, "InExpo", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, "OutExpo", [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo, "InOutExpo",
     [](double t) {
       // The ends need their own cases because the powers never reach 0: the formula alone would
       // give 2^-10 / 2, about 0.0005, at t = 0, far outside the tolerance.
       return t == 0   ? 0
              : t == 1 ? 1
              : t < .5 ? std::pow(2, 20 * t - 10) / 2
                       : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, "InCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc, "InOutCirc",
     [](double t) {
       // Both halves give 0.5 at t = 0.5, so the switch between them leaves no jump.
       return t < .5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {Ease::InElastic, "InElastic",
     [](double t) {
       // Without the case for 0 the formula would start near -0.0005.
       return t == 0 ? 0 : t == 1 ? 1 : -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
     }},
    {Ease::OutElastic, "OutElastic",
     [](double t) {
       // Without the case for 1 it would end near 1.0005, since the decaying swing is not yet zero
       // there.
       return t == 0 ? 0 : t == 1 ? 1 : std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
     }},
    {Ease::InOutElastic, "InOutElastic",
     [](double t) {
       if (t == 0 || t == 1) return t;
       return t < .5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                     : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
     }},
    {Ease::InBack, "InBack", [](double t) { return c3 * t * t * t - c1 * t * t; }},
    {Ease::OutBack, "OutBack",
     [](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
    {Ease::InOutBack, "InOutBack",
     [](double t) {
       // Dips below 0 before rising: t = 0.25 gives about -0.1. The halves meet at 0.5.
       return t < .5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                     : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
     }},
    {Ease::InBounce, "InBounce", [](double t) { return 1 - outBounceRef(1 - t); }},
    {Ease::OutBounce, "OutBounce", [](double t) { return outBounceRef(t); }},
    {Ease::InOutBounce, "InOutBounce",
     [](double t) { return t < .5 ? (1 - outBounceRef(1 - 2 * t)) / 2 : (1 + outBounceRef(2 * t - 1)) / 2; }},
};

TEST(Ease, EveryEaseMatchesItsFormulaAtStartMiddleAndEnd) {
  for (const Row& r : kRows)
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      // The sample times are exact in float, so the cast adds no error and the tolerance covers
      // only the evaluation.
      EXPECT_NEAR(evaluateEase(r.ease, float(t)), r.f(t), 2e-5) << r.name << " at " << t;
    }
  // The ends are exact for every ease (a tween must land on its end value).
  for (const Row& r : kRows) {
    // The start is compared exactly, while the end may differ by float rounding of up to 1e-6.
    EXPECT_EQ(evaluateEase(r.ease, 0), 0.0f) << r.name;
    EXPECT_NEAR(evaluateEase(r.ease, 1), 1.0f, 1e-6f) << r.name;
  }
}

TEST(Ease, KnownMidpoints) {
  // By hand: 1 + 2.70158 * (-0.125) + 1.70158 * 0.25 = 1.0876975, an overshoot past the end value.
  EXPECT_NEAR(evaluateEase(Ease::OutBack, 0.5f), 1.0876975f, 1e-5f);
  EXPECT_NEAR(evaluateEase(Ease::InElastic, 0.5f), -0.015625f, 1e-5f);
  EXPECT_NEAR(evaluateEase(Ease::OutBounce, 0.5f), 0.765625f, 1e-5f);
  EXPECT_NEAR(evaluateEase(Ease::Unset, 0.5f), 0.75f, 1e-6f);
}

TEST(Ease, CurveAsEaseAndOutOfRangeValues) {
  // The middle key holds 1 at time 0.5, which tells the curve's answer apart from the linear 0.5.
  Curve c({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
  EXPECT_NEAR(evaluateEase(Ease::CustomCurve, 0.5f, &c), 1, 1e-6f);
  // A missing curve and an unknown ease value both fall back to linear: the time comes back
  // unchanged.
  EXPECT_NEAR(evaluateEase(Ease::CustomCurve, 0.5f, nullptr), 0.5f, 1e-6f);
  EXPECT_NEAR(evaluateEase(Ease(999), 0.3f), 0.3f, 1e-6f);
  // Times outside the range are clamped to its nearest end.
  EXPECT_EQ(evaluateEase(Ease::Linear, -1), 0);
  EXPECT_EQ(evaluateEase(Ease::Linear, 2), 1);
}

}  // namespace
}  // namespace ra
