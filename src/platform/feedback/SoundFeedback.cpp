#include "platform/feedback/SoundFeedback.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace ra {

void SoundSettings::playOn(Engine& engine, float intensity) const {
  AudioSystem& audio = engine.subsystem<AudioSystem>();
  // Drawn before the silence checks, so the sound switch never shifts the pitches that follow.
  float pitch = audio.randomPitch(MinPitch, MaxPitch);
  // Intensity can lower the volume but not raise it: with Volume 0.8, intensity 0.5 gives 0.4 and
  // intensity 2 still gives 0.8.
  float volume = IntensityScalesVolume ? Volume * std::clamp(intensity, 0.0f, 1.0f) : Volume;
  if (volume <= 0) return;
  audio.play(Clip, volume, pitch);
}

Result<void> soundClipReadable(const std::string& clip) {
  auto decoded = AudioClips::instance().get(clip);
  if (decoded) return {};
  // The field's message names the clip already.
  std::string why = decoded.error().message;
  if (const std::string named = "sound " + clip + ": "; why.starts_with(named)) why.erase(0, named.size());
  return makeError(why);
}

void SoundFeedback::CustomPlayFeedback(Vector3, float intensity) {
  if (Active && owner()) playOn(owner()->engine(), intensity);
}

void SoundFeedbackComponent::CustomPlayFeedback(Vector3, float intensity) {
  if (Active) playOn(engine(), intensity);
}

}  // namespace ra
