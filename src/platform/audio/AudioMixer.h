// The voices that sound at once and their sum. Each voice walks its clip at its own speed (pitch
// times the clip's rate over the output rate, read between samples by linear interpolation), so
// the same plays mix to the same samples on every machine.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ra {

/// A playing voice; 0 is none.
using VoiceId = uint32_t;

class AudioMixer {
 public:
  static constexpr size_t kMaxVoices = 24;
  explicit AudioMixer(int outputRate) : rate_(outputRate) {}
  int outputRate() const { return rate_; }

  /// Starts a voice; when all are busy, the oldest one-shot (else the oldest voice) makes room.
  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
  /// Changes a live voice; unknown or ended ids are ignored.
  void setPitch(VoiceId id, float pitch);
  void setVolume(VoiceId id, float volume);
  void stop(VoiceId id);
  void stopAll() { voices_.clear(); }
  bool playing(VoiceId id) const;
  size_t voiceCount() const { return voices_.size(); }

  /// Adds the next out.size() samples of every voice into out (which the caller zeroes) and
  /// drops the voices that ended.
  void mix(std::span<float> out);

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip samples
    float volume = 1, pitch = 1;
    bool loop = false;
  };
  /// False once a one-shot voice ran past its clip.
  bool mixVoice(Voice& v, std::span<float> out) const;

  int rate_;
  VoiceId nextId_ = 1;
  std::vector<Voice> voices_;
};

/// Samples in -1..1 as 16-bit integers, clipped.
int16_t toPcm16(float sample);

}  // namespace ra
