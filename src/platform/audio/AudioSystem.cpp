#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/OutputFile.h"
#include "platform/store/StoreSystem.h"

namespace ra {
namespace {

// The sound library's back ends print their own lines to stderr while they probe for a device
// (a machine without a sound card gets a page of them); the game says the outcome in one line.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) restore();
    if (null >= 0) close(null);
  }
  ~QuietStderr() { restore(); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  void restore() {
    if (saved_ < 0) return;
    fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  int saved_;
};

}  // namespace

AudioSystem::~AudioSystem() {
  // openDevice undoes its subsystem init when it fails, so a nonzero device is the one case with
  // an init left to balance.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioSystem::startMixing() {
  if (mixing_) return;
  mixing_ = true;
  // Starts the count at the present time, so the first mixed frame has no backlog from before
  // mixing began.
  samplesMixed_ = std::llround(engine_.time().unscaledTime * kOutputRate);
}

void AudioSystem::startCapture() {
  startMixing();
  capturing_ = true;
}

Result<void> AudioSystem::openDevice() {
  startMixing();
  if (device_ != 0) return {};
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return makeError(std::string("no audio: ") + SDL_GetError());
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return makeError("no audio device: " + why);
  }
  SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
  return {};
}

bool AudioSystem::soundOn() const { return engine_.subsystem<StoreSystem>().getInt(kSoundOnKey, 1) != 0; }

void AudioSystem::setSoundOn(bool on) {
  engine_.subsystem<StoreSystem>().setInt(kSoundOnKey, on ? 1 : 0);
  if (!on) mixer_.stopAll();
}

void AudioSystem::setPaused(bool paused) {
  paused_ = paused;
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

VoiceId AudioSystem::play(const std::string& clip, float volume, float pitch, bool loop) {
  if (!mixing_ || !soundOn()) return 0;
  auto c = AudioClips::instance().get(clip);
  if (!c) {
    if (reported_.insert(clip).second) Log::error(c.error().message);
    return 0;
  }
  return mixer_.play(c.value(), volume, pitch, loop);
}

void AudioSystem::frameEnd() {
  if (!mixing_) return;
  // Rounding the total time, not each frame's length, keeps errors from adding up: a frame of 1/64
  // s is worth 689.0625 samples, yet sixteen of them give exactly 11025.
  int64_t target = std::llround(engine_.time().unscaledTime * kOutputRate);
  if (target <= samplesMixed_) return;
  auto n = static_cast<size_t>(target - samplesMixed_);
  samplesMixed_ = target;
  block_.assign(n, 0.0f);
  mixer_.mix(block_);
  pcm_.resize(n);
  limit(block_);
  std::transform(block_.begin(), block_.end(), pcm_.begin(), toPcm16);
  // Taken before the queue check, so blocks the device drops or misses while paused are still
  // captured.
  if (capturing_) captured_.insert(captured_.end(), pcm_.begin(), pcm_.end());
  // A device that falls behind (a stall) drops samples rather than lag ever further behind the game.
  constexpr Uint32 kMaxQueuedBytes = kOutputRate / 4 * sizeof(int16_t);
  // The cap is 11025 samples of two bytes, a quarter of a second. It is tested before queuing, so
  // one block may carry the queue past it.
  if (device_ != 0 && !paused_ && SDL_GetQueuedAudioSize(device_) < kMaxQueuedBytes)
    SDL_QueueAudio(device_, pcm_.data(), static_cast<Uint32>(pcm_.size() * sizeof(int16_t)));
}

void AudioSystem::limit(std::vector<float>& block) {
  // A frame whose peak would pass full scale is turned down at once to just below it; the gain
  // then comes back by a little each frame, so a pile-up of sounds ducks instead of clipping.
  float peak = 0;
  for (float s : block) peak = std::max(peak, std::abs(s) * kMasterGain);
  constexpr float kCeiling = 0.98f, kRelease = 0.05f;
  // A peak of 1.4 gives 0.98 / 1.4 = 0.7, applied at once; quiet frames then climb by 0.05 and are
  // back at 1 after six.
  const float target = peak > kCeiling ? kCeiling / peak : 1.0f;
  const float from = limiterGain_;
  limiterGain_ = target < from ? target : std::min(target, from + kRelease);
  const float to = limiterGain_;
  const float n = float(block.size());
  for (size_t i = 0; i < block.size(); ++i) {
    // Rising gain is ramped across the frame (no click); a falling one applies from the start.
    float g = to < from ? to : from + (to - from) * (float(i) + 1) / n;
    block[i] *= kMasterGain * g;
  }
}

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate) {
  const auto data = static_cast<uint32_t>(samples.size() * 2);
  const auto rate = static_cast<uint32_t>(sampleRate);
  // Written into a buffer of its final size: RIFF header, 16-byte fmt chunk, data chunk.
  std::vector<uint8_t> b(44 + size_t(data));
  size_t at = 0;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto tag = [&](const char* four) {
    for (int i = 0; i < 4; ++i) b[at++] = static_cast<uint8_t>(four[i]);
  };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 + data - 8.
  put(36 + data, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(data, 4);
  for (int16_t s : samples) put(static_cast<uint16_t>(s), 2);
  return b;
}

Result<void> AudioSystem::writeCapture(const std::filesystem::path& file) const {
  std::vector<uint8_t> bytes = encodeWav(captured_, kOutputRate);
  return writeOutputFile(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace ra
