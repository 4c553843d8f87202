/*
 * Turns linear progress into eased progress through one switch in evaluateEase(), which clamps its
 * input first. Short formulas stand in the switch itself, while the power, exponential, elastic,
 * back and bounce families go to helpers that rely on that clamp. Nothing is stored between calls,
 * so equal input gives equal output as long as a given curve is unchanged.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/Curve.h"
#include "platform/core/Vector.h"

namespace ra {

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas that meet at height 1: n1 is d1 squared, so the first reaches 1 at t = 1/d1. The
// others are centred on 1.5/d1, 2.25/d1 and 2.625/d1, where they dip to 0.75, 0.9375 and 0.984375.
float outBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

// The factor 2^(p-1) brings the first half to 0.5 at the middle for each power: with p = 3, 4 *
// 0.125 = 0.5. The second half mirrors it.
float inOutPow(float t, float p) {
  return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

float elastic(Ease e, float t) {
  // The ends are returned directly because the damped sine does not quite reach them: OutElastic
  // at 1 would give about 1.0005.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
  switch (e) {
    case Ease::InElastic:
      return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic:
      return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    default:
      return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
  }
}

float expo(Ease e, float t) {
  // Without this, InExpo would start at 2^-10, about 0.001, instead of 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (e) {
    case Ease::InExpo:
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    default:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
  }
}

float back(Ease e, float t) {
  // c3 is c1 + 1 so that InBack ends on c3 - c1 = 1.
  constexpr float c1 = kBackOvershoot, c2 = c1 * 1.525f, c3 = c1 + 1;
  switch (e) {
    case Ease::InBack:
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * (t - 1) * (t - 1);
    default:
      return t < 0.5f ? (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
  }
}
}  // namespace

float evaluateEase(Ease ease, float t, const Curve* curve) {
  // The clamp also keeps the square roots of the Circ eases from going negative.
  t = clamp01(t);
  switch (ease) {
    case Ease::Unset:
      return evaluateEase(kDefaultEase, t);
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return inOutPow(t, 2);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return inOutPow(t, 3);
    case Ease::InQuart:
      return std::pow(t, 4.0f);
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
      return inOutPow(t, 4);
    case Ease::InQuint:
      return std::pow(t, 5.0f);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
      return inOutPow(t, 5);
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo:
      return expo(ease, t);
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      return elastic(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
      return back(ease, t);
    case Ease::InBounce:
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      // Each half holds a whole bounce at half height: t = 0.75 gives (1 + outBounce(0.5)) / 2,
      // about 0.883.
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::CustomCurve:
      // A curve without keys counts as no curve.
      return curve && curve->length() > 0 ? curve->evaluate(t) : t;
  }
  return t;  // an out-of-range value from data behaves as linear
}

}  // namespace ra
