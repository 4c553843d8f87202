// Easing functions: map the linear progress of a tween (0..1) to the eased progress. The set is
// the standard one (sine to bounce, in/out/in-out each); numbers are stable because data files
// may give them. Value 0, Unset, means "the default ease", which is OutQuad.
#pragma once

namespace ra {

class Curve;

enum class Ease {
  Unset = 0,  ///< the default ease: OutQuad
  Linear = 1,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  /// Set by giving a curve: the curve's value at the progress (curve time 0..1).
  CustomCurve,
};

/// The ease that Unset stands for.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for t in 0..1; Back and Elastic leave 0..1 in between by design. CustomCurve
/// without a curve is linear.
float evaluateEase(Ease ease, float t, const Curve* curve = nullptr);

/// Overshoot of the Back eases (the classic 1.70158).
inline constexpr float kBackOvershoot = 1.70158f;

}  // namespace ra
