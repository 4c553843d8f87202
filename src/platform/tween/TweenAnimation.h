// A designer tween of one property of its node or of the UI element on it.
#pragma once
#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"
#include "platform/tween/DesignerTween.h"

namespace ra {

class TweenAnimation : public DesignerTween {
 public:
  enum class AnimationType {
    Move = 0,           ///< world position to endValue
    LocalMove = 1,      ///< local position to endValue
    AnchoredMove = 2,   ///< anchored position of the UI rectangle to endValue's x and y
    Rotate = 3,         ///< world rotation to the Euler angles endValue (degrees)
    LocalRotate = 4,    ///< local rotation to the Euler angles endValue (degrees)
    Scale = 5,          ///< local scale to endValue
    PunchPosition = 6,  ///< punch of the local position by endValue
    PunchScale = 7,     ///< punch of the local scale by endValue
    Fade = 8,           ///< alpha of the image or text to endValueFloat
    Color = 9,          ///< colour of the image or text to endValueColor
  };

  AnimationType animationType = AnimationType::Move;
  Vector3 endValue;
  float endValueFloat = 0;
  ra::Color endValueColor = ra::Color::white();
  /// Punch oscillations per second and how far it swings past the start (0..1).
  int vibrato = 10;
  float elasticity = 1;

 protected:
  Tween* build(Tweens& tweens) override;

 private:
  bool haveOrigin_ = false;
  Vector3 originVector_;
  ra::Color originColor_;
};

}  // namespace ra
