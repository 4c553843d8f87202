/*
 * Turns a blow's speed into a feedback strength and plays it at the point of impact; an empty
 * feedback slot plays nothing.
 */
#include "enemies/ImpactFeel.h"

#include <algorithm>

#include "platform/feedback/FeedbackPlayer.h"

namespace ra {

InstanceSlot<ImpactFeel> ImpactFeel::feel;

float ImpactFeel::intensity(float speed) const {
  if (speed < 0) return 1;
  // With the defaults, speed 6 gives 0.5, and 30 gives 2.5, clamped to 2.
  return FullImpactSpeed > 0 ? std::clamp(speed / FullImpactSpeed, 0.0f, MaxIntensity) : 0;
}

void ImpactFeel::Hit(Vector3 point, float speed) {
  if (FeedbackPlayerBase* f = HitFB.get()) f->Play(point, intensity(speed));
}

void ImpactFeel::Kill(Vector3 point, float speed, bool last) {
  if (FeedbackPlayerBase* f = (last ? LastKillFB : KillFB).get()) f->Play(point, intensity(speed));
}

}  // namespace ra
