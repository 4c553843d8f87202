/*
 * Turns the relative speed of a contact into a volume factor and plays the clip with it: at the
 * default settings a speed of 6 gives 6 / 12 = 0.5, and 2 stays silent.
 */
#include "effects/ImpactSound.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Contact.h"

namespace ra {

float ImpactSound::loudness(float relativeSpeed) const {
  if (relativeSpeed < MinRelativeSpeed) return 0;
  return std::clamp(relativeSpeed / std::max(FullVolumeSpeed, 1e-3f), 0.0f, 1.0f);
}

void ImpactSound::onContactBegin(const ContactInfo& contact) {
  float l = loudness(contact.relativeVelocity.length());
  double now = engine().time().time;
  if (l <= 0 || now - lastPlay_ < MinInterval) return;
  // Moved only when a sound plays, so dropped contacts do not prolong the silence.
  lastPlay_ = now;
  // A copy, so the component's own IntensityScalesVolume stays as configured.
  SoundSettings s = *this;
  s.IntensityScalesVolume = true;
  s.playOn(engine(), l);
}

}  // namespace ra
