// The level's answer to blows on its enemies, in one place so every level gets the same feel: each
// hit that does not kill plays HitFB, a killing blow KillFB, and the blow that kills the last enemy
// LastKillFB instead (slow motion and a camera push belong there). The intensity of a play is the
// impact's relative speed over FullImpactSpeed, clamped to [0, MaxIntensity], so what scales with
// strength (the camera shake) scales with the blow; a blow of no measured strength (a hazard's
// kill) plays at intensity 1. An enemy that dies out of bounds took no blow: it plays nothing here.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class FeedbackPlayerBase;

class ImpactFeel : public Component {
 public:
  /// The speed given for a blow of no measured strength (a hazard's kill): intensity 1.
  static constexpr float kUnmeasuredBlow = -1;
  /// The live one of this engine (the level's).
  static InstanceSlot<ImpactFeel> feel;

  Ref<FeedbackPlayerBase> HitFB;
  Ref<FeedbackPlayerBase> KillFB;
  Ref<FeedbackPlayerBase> LastKillFB;
  /// Relative speed (world units/s) of an impact of intensity 1.
  float FullImpactSpeed = 12;
  float MaxIntensity = 2;

  /// A hit of `speed` at `point` that did not kill.
  void Hit(Vector3 point, float speed);
  /// A killing blow of `speed` at `point`; `last` when no enemy is left.
  void Kill(Vector3 point, float speed, bool last);
  float intensity(float speed) const;

  void onCreate() override { feel = this; }
};

}  // namespace ra
