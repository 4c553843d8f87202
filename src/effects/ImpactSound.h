// The sound of a hard contact: on a contact at least MinRelativeSpeed hard, the clip plays with a
// volume that rises with the relative speed, full from FullVolumeSpeed. A body that rattles on the
// ground makes a run of contacts: plays closer than MinInterval seconds apart are dropped.
#pragma once
#include "platform/core/Component.h"
#include "platform/feedback/SoundFeedback.h"

namespace ra {

class ImpactSound : public Component, public SoundSettings {
 public:
  /// World units per second.
  float MinRelativeSpeed = 3;
  float FullVolumeSpeed = 12;
  /// Seconds of scaled time.
  float MinInterval = 0.08f;
  void onContactBegin(const ContactInfo& contact) override;

  /// The volume factor (0..1) of a contact at this relative speed.
  float loudness(float relativeSpeed) const;

 private:
  double lastPlay_ = -1e9;
};

}  // namespace ra
