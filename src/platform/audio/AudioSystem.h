// The engine's sound service. Headless runs never mix: every play is silent and nothing depends on
// it. Offscreen runs and the window mix at the end of each frame exactly the samples that bring the
// output up to the frame's unscaled time, so a sound started in a frame begins at that frame's
// sample and a run mixes the same samples for the same inputs. The window queues them on the SDL2
// audio device; --audio-out keeps them for a WAV file. "SoundOn" in the store (default 1) silences
// everything when 0; the window's focus loss pauses the device.
#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Random.h"
#include "platform/core/Result.h"
#include "platform/core/Subsystem.h"

namespace ra {

class AudioSystem final : public Subsystem {
 public:
  static constexpr int kOutputRate = 44100;
  /// The whole mix is scaled by this, so a death, an impact and a whoosh at once stay below full scale.
  static constexpr float kMasterGain = 0.7f;
  /// The store key of the sound switch.
  static constexpr const char* kSoundOnKey = "SoundOn";

  explicit AudioSystem(Engine& engine) : engine_(engine), mixer_(kOutputRate) {}
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  int order() const override { return serviceOrder(ServiceSlot::MixAudio); }

  /// The stream of the random pitches, from the run's seed (its own, so sound never moves the game's draws).
  void setSeed(uint64_t seed) { random_.seed(seed ^ 0x50554E44ull); }
  /// From now on frames are mixed (offscreen runs and the window).
  void startMixing();
  /// Keeps every mixed sample for writeCapture (starts mixing).
  void startCapture();
  /// Plays the mix on the default audio device (starts mixing); without a device the run goes on silent.
  Result<void> openDevice();
  bool mixing() const { return mixing_; }

  /// The sound switch of the settings (store "SoundOn", default on).
  bool soundOn() const;
  /// Stores the switch; off stops every voice at once.
  void setSoundOn(bool on);
  /// The window lost focus or was minimised: the device stops where it is.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  /// A pitch drawn uniformly from [min, max] (drawn whether or not anything is heard).
  float randomPitch(float min, float max) { return random_.nextRange(min, max); }
  /// Starts a clip (asset path); 0 when silent (headless, sound off) or the clip cannot be read
  /// (logged once per clip).
  VoiceId play(const std::string& clip, float volume, float pitch, bool loop = false);
  void setPitch(VoiceId id, float pitch) { mixer_.setPitch(id, pitch); }
  void setVolume(VoiceId id, float volume) { mixer_.setVolume(id, volume); }
  void stop(VoiceId id) { mixer_.stop(id); }
  bool playing(VoiceId id) const { return mixer_.playing(id); }
  const AudioMixer& mixer() const { return mixer_; }

  /// Every sample mixed since startCapture.
  const std::vector<int16_t>& captured() const { return captured_; }
  /// Writes the captured samples as a 16-bit mono WAV by the rules of OutputFile.h; the error names the file.
  Result<void> writeCapture(const std::filesystem::path& file) const;

  void frameEnd() override;

 private:
  /// Scales a mixed frame by the master gain and the limiter's gain.
  void limit(std::vector<float>& block);

  Engine& engine_;
  AudioMixer mixer_;
  Random random_{0x50554E44ull};
  bool mixing_ = false, capturing_ = false, paused_ = false;
  uint32_t device_ = 0;  // SDL_AudioDeviceID
  int64_t samplesMixed_ = 0;
  float limiterGain_ = 1;
  std::vector<float> block_;
  std::vector<int16_t> pcm_;
  std::vector<int16_t> captured_;
  std::set<std::string> reported_;
};

/// A 16-bit mono WAV file of the samples.
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace ra
