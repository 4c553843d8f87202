/*
 * Turns PCM WAV bytes into mono float samples and keeps the decoded clips for reuse.
 * AudioClips::get resolves a name to a file, returns the stored clip if there is one, and
 * otherwise reads the whole file and hands it to decodeWav. decodeWav walks the chunks, takes the
 * sample layout from fmt through readFormat, and returns as soon as it has converted the data
 * chunk. Failures travel up as error results, with the sound's name added in get.
 */
#include "platform/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "platform/data/AssetDatabase.h"

namespace ra {
namespace {

// Assembles the bytes by shifts, so the result does not depend on the machine's byte order. The
// caller must make sure that four bytes exist at the offset.
uint32_t le32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t le16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

struct Format {
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
};

Result<Format> readFormat(std::span<const uint8_t> chunk) {
  if (chunk.size() < 16) return makeError("the fmt chunk is shorter than 16 bytes");
  uint16_t tag = le16(chunk, 0);
  // Reads channels at byte 2, rate at 4 and bits at 14; the fields in between are not used, and
  // bytes after the first 16 are ignored.
  Format f{le16(chunk, 2), le32(chunk, 4), le16(chunk, 14)};
  if (tag != 1) return makeError("format " + std::to_string(tag) + " is not PCM (1)");
  if (f.channels != 1 && f.channels != 2)
    return makeError(std::to_string(f.channels) + " channels (expected 1 or 2)");
  if (f.bits != 8 && f.bits != 16)
    return makeError(std::to_string(f.bits) + "-bit samples (expected 8 or 16)");
  if (f.rate < 4000 || f.rate > 192000)
    return makeError("sample rate " + std::to_string(f.rate) + " outside 4000..192000");
  return f;
}

// Eight-bit samples are unsigned around 128, so 0 gives -1, 128 gives 0 and 255 about 0.992.
// Sixteen-bit ones are signed: -32768 gives -1 and 32767 just under 1. readFormat lets no other
// width through.
float sampleAt(std::span<const uint8_t> data, size_t index, uint16_t bits) {
  if (bits == 8) return (float(data[index]) - 128.0f) / 128.0f;
  auto v = static_cast<int16_t>(le16(data, index * 2));
  return float(v) / 32768.0f;
}

}  // namespace

Result<AudioClip> decodeWav(std::span<const uint8_t> b) {
  if (b.size() < 12 || le32(b, 0) != 0x46464952u || le32(b, 8) != 0x45564157u)
    return makeError("not a RIFF WAVE file");
  std::optional<Format> format;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t id = le32(b, at), size = le32(b, at + 4);
    // The loop condition guarantees at + 8 <= b.size(), so this subtraction cannot wrap below
    // zero.
    if (size > b.size() - at - 8)
      return makeError("the " + std::to_string(size) + "-byte chunk at byte " + std::to_string(at) +
                       " runs past the end of the " + std::to_string(b.size()) + "-byte file");
    std::span<const uint8_t> chunk = b.subspan(at + 8, size);
    if (id == 0x20746d66u) {  // "fmt "
      auto f = readFormat(chunk);
      if (!f) return makeError(f.error().message);
      format = f.value();
    } else if (id == 0x61746164u) {  // "data"
      if (!format) return makeError("the data chunk comes before the fmt chunk");
      size_t frameBytes = size_t(format->channels) * (format->bits / 8u);
      // Rounds down, so an incomplete last frame is dropped: 10 bytes of 16-bit stereo are 2
      // frames of 4 bytes, with 2 bytes left over. An empty chunk gives a clip without samples.
      size_t frames = chunk.size() / frameBytes;
      AudioClip clip;
      clip.sampleRate = int(format->rate);
      clip.samples.resize(frames);
      for (size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (size_t c = 0; c < format->channels; ++c)
          sum += sampleAt(chunk, i * format->channels + c, format->bits);
        clip.samples[i] = sum / float(format->channels);
      }
      return clip;
    }
    // A 5-byte chunk at byte 12 puts the next one at 12 + 8 + 5 + 1 = 26; without the padding
    // byte, every later header would be read one byte off.
    at += 8 + size + (size & 1u);  // chunks are padded to an even size
  }
  return makeError(format ? "no data chunk" : "no fmt chunk");
}

AudioClips& AudioClips::instance() {
  static AudioClips clips;
  return clips;
}

Result<std::shared_ptr<const AudioClip>> AudioClips::get(const std::string& name) {
  auto file = AssetDatabase::instance().resolve(name);
  if (!file) return makeError("sound " + name + ": " + file.error().message);
  // Only successful decodes are stored, so a sound that failed is tried again on the next call.
  if (auto it = clips_.find(file.value().native()); it != clips_.end()) return it->second;
  std::ifstream in(file.value(), std::ios::binary);
  if (!in) return makeError("sound " + name + ": cannot open the file");
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto decoded = decodeWav(bytes);
  if (!decoded) return makeError("sound " + name + ": " + decoded.error().message);
  auto clip = std::make_shared<const AudioClip>(std::move(decoded.value()));
  clips_.emplace(file.value().native(), clip);
  return clip;
}

}  // namespace ra
