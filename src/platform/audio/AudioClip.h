// A decoded sound: mono samples in -1..1 at the file's rate. Clips come from PCM WAV files under
// the asset folder and are decoded once per run, shared by every voice that plays them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Result.h"

namespace ra {

struct AudioClip {
  int sampleRate = 0;
  std::vector<float> samples;
  double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

/// Decodes a RIFF WAV of 8- or 16-bit PCM, one or two channels (two are averaged); the error says
/// what is wrong with the bytes.
Result<AudioClip> decodeWav(std::span<const uint8_t> bytes);

/// The clips of the asset folder, decoded on first use. Names are asset paths ("sounds/grab.wav").
class AudioClips {
 public:
  static AudioClips& instance();
  /// The clip, or an error naming the file and what is wrong with it.
  Result<std::shared_ptr<const AudioClip>> get(const std::string& name);

 private:
  // Keyed by the resolved file, so a test that moves the asset root never sees another root's clip.
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace ra
