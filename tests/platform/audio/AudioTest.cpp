// Clip decoding, the mixer's voices and the service's frame-exact mixing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/store/StoreSystem.h"

namespace ra {
namespace {

std::vector<uint8_t> wavBytes(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                              const std::vector<uint8_t>& data) {
  std::vector<int16_t> none;
  std::vector<uint8_t> b = encodeWav(none, int(rate));  // a valid 16-bit mono header to patch
  auto put16 = [&](size_t at, uint16_t v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); };
  put16(20, format);
  put16(22, channels);
  put16(34, bits);
  b.resize(40);
  uint32_t n = uint32_t(data.size());
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(n >> (8 * i)));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(AudioClip, BadFilesAreRefusedWithWhatIsWrong) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;
  };
  std::vector<uint8_t> truncated = wavBytes(1, 1, 22050, 16, {1, 0, 2, 0});
  truncated.resize(truncated.size() - 2);
  std::vector<uint8_t> dataFirst = {'R', 'I', 'F', 'F', 0,   0,   0, 0, 'W', 'A',
                                    'V', 'E', 'd', 'a', 't', 'a', 0, 0, 0,   0};
  const std::vector<Case> cases = {
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF WAVE file"},
      {"float samples", wavBytes(3, 1, 22050, 32, {}), "format 3 is not PCM (1)"},
      {"24-bit", wavBytes(1, 1, 22050, 24, {}), "24-bit samples (expected 8 or 16)"},
      {"surround", wavBytes(1, 6, 22050, 16, {}), "6 channels (expected 1 or 2)"},
      {"silly rate", wavBytes(1, 1, 10, 16, {}), "sample rate 10 outside 4000..192000"},
      {"cut short", truncated, "the 4-byte chunk at byte 36 runs past the end of the 46-byte file"},
      {"data before fmt", dataFirst, "the data chunk comes before the fmt chunk"},
  };
  for (const Case& c : cases) {
    auto r = decodeWav(c.bytes);
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.error().message, c.error) << c.what;
  }
}

TEST(AudioClip, SixteenBitStereoIsAveragedAndEightBitCentred) {
  // Two frames of 16-bit stereo: (16384, 0) and (-32768, -32768).
  auto stereo = decodeWav(wavBytes(1, 2, 8000, 16, {0x00, 0x40, 0, 0, 0x00, 0x80, 0x00, 0x80}));
  ASSERT_TRUE(stereo.ok()) << stereo.error().message;
  EXPECT_EQ(stereo->sampleRate, 8000);
  EXPECT_EQ(stereo->samples, (std::vector<float>{0.25f, -1.0f}));
  auto eight = decodeWav(wavBytes(1, 1, 8000, 8, {128, 255, 0}));
  ASSERT_TRUE(eight.ok());
  EXPECT_EQ(eight->samples, (std::vector<float>{0.0f, 127 / 128.0f, -1.0f}));
  // What the capture writes reads back sample for sample.
  std::vector<int16_t> pcm = {0, 1000, -32767, 32767};
  auto back = decodeWav(encodeWav(pcm, 44100));
  ASSERT_TRUE(back.ok());
  for (size_t i = 0; i < pcm.size(); ++i) EXPECT_EQ(toPcm16(back->samples[i] * 32768 / 32767), pcm[i]);
}

std::shared_ptr<const AudioClip> ones(size_t n, int rate) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = rate;
  c->samples.assign(n, 1.0f);
  return c;
}

size_t soundingSamples(const std::vector<float>& v) {
  return size_t(std::count_if(v.begin(), v.end(), [](float s) { return s != 0; }));
}

TEST(AudioMixer, PitchSetsTheLengthAndLoopsKeepGoing) {
  AudioMixer mixer(1000);
  struct Case {
    float pitch;
    int clipRate;
    size_t expectedLength;
  };
  for (Case c : std::vector<Case>{{1, 1000, 100}, {2, 1000, 50}, {0.5f, 1000, 200}, {1, 500, 200}}) {
    VoiceId v = mixer.play(ones(100, c.clipRate), 0.5f, c.pitch, false);
    std::vector<float> out(400, 0.0f);
    mixer.mix(out);
    // The last sample reads halfway into the silence after the clip.
    EXPECT_NEAR(double(soundingSamples(out)), double(c.expectedLength), 1.0) << c.pitch << " " << c.clipRate;
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FALSE(mixer.playing(v));
  }
  VoiceId loop = mixer.play(ones(100, 1000), 1, 1, true);
  std::vector<float> out(1000, 0.0f);
  mixer.mix(out);
  EXPECT_EQ(soundingSamples(out), 1000u);
  EXPECT_TRUE(mixer.playing(loop));
  mixer.stop(loop);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  // Nothing plays that cannot: no clip, no pitch.
  EXPECT_EQ(mixer.play(nullptr, 1, 1, false), 0u);
  EXPECT_EQ(mixer.play(ones(10, 1000), 1, 0, false), 0u);
}

TEST(AudioMixer, AFullMixerMakesRoomWithTheOldestOneShotNotALoop) {
  AudioMixer mixer(1000);
  VoiceId loop = mixer.play(ones(10, 1000), 1, 1, true);
  VoiceId first = mixer.play(ones(10, 1000), 1, 1, false);
  for (size_t i = 2; i < AudioMixer::kMaxVoices; ++i) mixer.play(ones(10, 1000), 1, 1, false);
  VoiceId extra = mixer.play(ones(10, 1000), 1, 1, false);
  EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
  EXPECT_TRUE(mixer.playing(loop));
  EXPECT_FALSE(mixer.playing(first));
  EXPECT_TRUE(mixer.playing(extra));
  // Many voices at full volume clip instead of wrapping.
  EXPECT_EQ(toPcm16(24.0f), 32767);
  EXPECT_EQ(toPcm16(-24.0f), -32767);
}

constexpr float kDt = 1 / 60.0f;
constexpr size_t kFrameSamples = AudioSystem::kOutputRate / 60;

TEST(AudioSystem, ASoundBeginsAtTheSampleOfItsFrameAndTheSwitchSilencesIt) {
  for (bool on : {true, false}) {
    Engine engine;
    AudioSystem& audio = engine.subsystem<AudioSystem>();
    if (!on) engine.subsystem<StoreSystem>().setInt("SoundOn", 0);
    audio.startCapture();
    for (int i = 0; i < 5; ++i) engine.frame(kDt);
    VoiceId v = audio.play("sounds/click.wav", 1, 1);
    EXPECT_EQ(v != 0, on);
    for (int i = 0; i < 5; ++i) engine.frame(kDt);
    const std::vector<int16_t>& pcm = audio.captured();
    ASSERT_EQ(pcm.size(), 10 * kFrameSamples);
    auto firstSound = std::find_if(pcm.begin(), pcm.end(), [](int16_t s) { return s != 0; });
    if (on) {
      // The sixth frame's samples are the first that sound (the clip may open on a zero or two).
      auto at = size_t(firstSound - pcm.begin());
      EXPECT_GE(at, 5 * kFrameSamples);
      EXPECT_LT(at, 5 * kFrameSamples + 8);
    } else {
      EXPECT_EQ(firstSound, pcm.end());
    }
  }
}

TEST(AudioSystem, TurningSoundOffStopsWhatPlaysAndHeadlessNeverMixes) {
  Engine engine;
  AudioSystem& audio = engine.subsystem<AudioSystem>();
  EXPECT_EQ(audio.play("sounds/stretch.wav", 1, 1, true), 0u);  // not mixing: silent
  audio.startCapture();
  VoiceId loop = audio.play("sounds/stretch.wav", 1, 1, true);
  ASSERT_NE(loop, 0u);
  engine.frame(kDt);
  audio.setSoundOn(false);
  EXPECT_FALSE(audio.playing(loop));
  EXPECT_EQ(engine.subsystem<StoreSystem>().getInt("SoundOn", 1), 0);
  engine.frame(kDt);
  const std::vector<int16_t>& pcm = audio.captured();
  EXPECT_TRUE(std::all_of(pcm.begin() + kFrameSamples, pcm.end(), [](int16_t s) { return s == 0; }));
  // A clip that is not there is an error once, and silence.
  EXPECT_EQ(audio.play("sounds/none.wav", 1, 1), 0u);
  auto missing = AudioClips::instance().get("sounds/none.wav");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find("sound sounds/none.wav: "), std::string::npos);
}

TEST(AudioSystem, PitchDrawsRepeatForTheSameSeed) {
  auto draws = [](uint64_t seed) {
    Engine engine;
    AudioSystem& audio = engine.subsystem<AudioSystem>();
    audio.setSeed(seed);
    std::vector<float> v;
    for (int i = 0; i < 4; ++i) v.push_back(audio.randomPitch(0.8f, 1.2f));
    return v;
  };
  EXPECT_EQ(draws(3), draws(3));
  EXPECT_NE(draws(3), draws(4));
}

TEST(AudioSystem, APileUpOfSoundsDucksInsteadOfClippingAndTheGainComesBack) {
  auto clickPeak = [](bool pileUpFirst) {
    Engine engine;
    AudioSystem& audio = engine.subsystem<AudioSystem>();
    audio.startCapture();
    if (pileUpFirst) {
      for (int i = 0; i < 12; ++i) audio.play("sounds/impact.wav", 1, 1);
      for (int i = 0; i < 60; ++i) engine.frame(kDt);  // the impacts end and the gain recovers
    }
    size_t from = audio.captured().size();
    audio.play("sounds/click.wav", 1, 1);
    for (int i = 0; i < 4; ++i) engine.frame(kDt);
    const std::vector<int16_t>& pcm = audio.captured();
    auto peak = [&](size_t a, size_t b) {
      int p = 0;
      for (size_t i = a; i < b; ++i) p = std::max(p, std::abs(int(pcm[i])));
      return p;
    };
    return std::pair{peak(0, from), peak(from, pcm.size())};
  };
  auto [pileUp, clickAfter] = clickPeak(true);
  EXPECT_GT(pileUp, 30000);
  EXPECT_LT(pileUp, 32767);  // never at the rail
  EXPECT_EQ(clickAfter, clickPeak(false).second);
}

}  // namespace
}  // namespace ra
