/*
 * Keeps a list of playing voices and sums them into a buffer the caller supplies. Starting a voice
 * appends it and hands out an id by which it can later be changed or stopped; mixing advances
 * every voice through its clip and erases those that report their end. List order is start order,
 * which eviction relies on to find the oldest.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace ra {

VoiceId AudioMixer::play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
  // The negated comparison also turns away a NaN pitch, and an empty clip would give mixVoice a
  // length of zero to index and wrap by.
  if (!clip || clip->samples.empty() || !(pitch > 0) || !std::isfinite(volume)) return 0;
  if (voices_.size() >= kMaxVoices) {
    auto oneShot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    voices_.erase(oneShot != voices_.end() ? oneShot : voices_.begin());
  }
  Voice v;
  v.id = nextId_++;
  // Id 0 means no voice, so the counter skips it on wrapping.
  if (nextId_ == 0) nextId_ = 1;
  v.clip = std::move(clip);
  v.volume = std::max(0.0f, volume);
  v.pitch = pitch;
  v.loop = loop;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioMixer::setPitch(VoiceId id, float pitch) {
  if (!(pitch > 0) || !std::isfinite(pitch)) return;
  for (Voice& v : voices_)
    if (v.id == id) v.pitch = pitch;
}

void AudioMixer::setVolume(VoiceId id, float volume) {
  if (!std::isfinite(volume)) return;
  for (Voice& v : voices_)
    if (v.id == id) v.volume = std::max(0.0f, volume);
}

void AudioMixer::stop(VoiceId id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool AudioMixer::playing(VoiceId id) const {
  return id != 0 && std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

bool AudioMixer::mixVoice(Voice& v, std::span<float> out) const {
  const std::vector<float>& s = v.clip->samples;
  const double length = double(s.size());
  // Clip samples per output sample: a 22050 Hz clip at pitch 1 into a 44100 Hz output steps by
  // 0.5.
  const double step = double(v.pitch) * v.clip->sampleRate / rate_;
  for (float& o : out) {
    if (v.position >= length) {
      if (!v.loop) return false;
      v.position = std::fmod(v.position, length);
    }
    auto i = static_cast<size_t>(v.position);
    double frac = v.position - double(i);
    // A loop reads across its end into its start; a one-shot fades into silence after its last sample.
    float next = i + 1 < s.size() ? s[i + 1] : v.loop ? s[0] : 0.0f;
    o += v.volume * float(double(s[i]) + (double(next) - double(s[i])) * frac);
    v.position += step;
  }
  // A one-shot that ends exactly with the buffer is dropped now, not at the next mix.
  return v.loop || v.position < length;
}

void AudioMixer::mix(std::span<float> out) {
  std::erase_if(voices_, [&](Voice& v) { return !mixVoice(v, out); });
}

int16_t toPcm16(float sample) {
  float c = std::clamp(sample, -1.0f, 1.0f);
  return static_cast<int16_t>(std::lround(c * 32767.0f));
}

}  // namespace ra
