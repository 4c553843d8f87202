// Sound clips (sounds/*.wav): any bytes decode to a clip at a rate the mixer takes, with every
// sample in [-1, 1], or to an error that says what is wrong; never a crash or a sanitizer report.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto clip = ra::decodeWav(std::span<const uint8_t>(data, size));
  if (!clip) {
    if (clip.error().message.empty()) __builtin_trap();
    return 0;
  }
  if (clip->sampleRate < 4000 || clip->sampleRate > 192000) __builtin_trap();
  for (float s : clip->samples)
    if (!(s >= -1.0f && s <= 1.0f)) __builtin_trap();  // a NaN fails too
  return 0;
}
