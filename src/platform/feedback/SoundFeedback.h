// Plays a sound clip at each play, in both generations: a volume and a pitch drawn from a range
// (from the audio service's seeded stream, so a run sounds the same each time). Silent headless
// and while the settings' sound switch is off.
#pragma once
#include <string>

#include "platform/core/Result.h"
#include "platform/feedback/LegacyFeedback.h"
#include "platform/feedback/PlayerFeedback.h"

namespace ra {

class Engine;

struct SoundSettings {
  /// The clip: an asset path of a PCM WAV file ("sounds/grab.wav").
  std::string Clip;
  /// 0 silent, 1 as recorded.
  float Volume = 1;
  /// The pitch of each play is drawn from [MinPitch, MaxPitch]; 1 is as recorded.
  float MinPitch = 1;
  float MaxPitch = 1;
  /// The play's intensity (clamped to 0..1) scales the volume: impacts pass their strength.
  bool IntensityScalesVolume = false;

  void playOn(Engine& engine, float intensity) const;
};

/// Whether the clip names a WAV file the game can decode (the check of the Clip field); the error
/// is the decoder's reason (a 24-bit file, three channels).
Result<void> soundClipReadable(const std::string& clip);

class SoundFeedback : public PlayerFeedback, public SoundSettings {
 public:
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
};

class SoundFeedbackComponent : public LegacyFeedback, public SoundSettings {
 public:
  void CustomPlayFeedback(Vector3 position, float feedbacksIntensity) override;
};

}  // namespace ra
