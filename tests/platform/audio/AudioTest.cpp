// Clip decoding, the mixer's voices and the service's frame-exact mixing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../../support/TempFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/store/StoreSystem.h"

namespace ra {
namespace {

std::string wavText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Follows a sound from file bytes to output: decodeWav makes mono float samples, AudioMixer adds
// its voices into a buffer, and AudioSystem mixes a frame's worth of samples into its capture at
// each engine frame. wavBytes makes the decoder's input by overwriting format, channels and bits
// in a header from encodeWav, then appending its own data size and bytes. The mixer tests run at
// 1000 samples a second so that lengths are easy to work out. The system tests call startCapture
// before they expect sound, because play gives no voice until then.
std::vector<uint8_t> wavBytes(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                              const std::vector<uint8_t>& data) {
  std::vector<int16_t> none;
  std::vector<uint8_t> b = encodeWav(none, int(rate));  // a valid 16-bit mono header to patch
  // WAV numbers are little-endian, so the low byte goes first.
  auto put16 = [&](size_t at, uint16_t v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); };
  put16(20, format);
  put16(22, channels);
  put16(34, bits);
  // The first 40 bytes end with the "data" tag; the size that followed it is dropped and written
  // again to match the given data.
  b.resize(40);
  uint32_t n = uint32_t(data.size());
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(n >> (8 * i)));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

/// A RIFF WAVE file of the given chunks (id, bytes), each padded to an even size as the format
/// asks: the bytes a writer that follows it to the letter gives.
std::vector<uint8_t> riff(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& chunks) {
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  for (const auto& [id, bytes] : chunks) {
    b.insert(b.end(), id.begin(), id.end());
    put32(uint32_t(bytes.size()));
    b.insert(b.end(), bytes.begin(), bytes.end());
    if (bytes.size() % 2) b.push_back(0);
  }
  const uint32_t size = uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[size_t(4 + i)] = uint8_t(size >> (8 * i));
  return b;
}

/// The fmt chunk of 16-bit mono PCM at 8000 Hz, with `extra` bytes after its 16.
std::vector<uint8_t> fmt16Mono(size_t extra = 0) {
  std::vector<uint8_t> f = {1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0};
  f.resize(16 + extra, 0);
  return f;
}

TEST(AudioClip, ChunksAreReadToTheByte) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<float> samples;
  };
  const std::vector<uint8_t> two = {0x00, 0x40, 0x00, 0xC0};  // 0.5, -0.5
  const std::vector<Case> cases = {
      {"a 16-byte fmt chunk", riff({{"fmt ", fmt16Mono()}, {"data", two}}), {0.5f, -0.5f}},
      {"an 18-byte fmt chunk (with its extension size)",
       riff({{"fmt ", fmt16Mono(2)}, {"data", two}}),
       {0.5f, -0.5f}},
      {"an odd chunk's pad byte skipped",
       riff({{"fmt ", fmt16Mono()}, {"LIST", {'a', 'b', 'c'}}, {"data", two}}),
       {0.5f, -0.5f}},
      {"an odd fmt chunk's pad byte skipped", riff({{"fmt ", fmt16Mono(1)}, {"data", two}}), {0.5f, -0.5f}},
      {"a data chunk's odd last byte left out",
       riff({{"fmt ", fmt16Mono()}, {"data", {0x00, 0x40, 0x7F}}}),
       {0.5f}},
  };
  for (const Case& c : cases) {
    auto r = decodeWav(c.bytes);
    ASSERT_TRUE(r.ok()) << c.what << ": " << r.error().message;
    EXPECT_EQ(r->samples, c.samples) << c.what;
  }
}

TEST(AudioClip, BadFilesAreRefusedWithWhatIsWrong) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;
  };
  std::vector<uint8_t> truncated = wavBytes(1, 1, 22050, 16, {1, 0, 2, 0});
  truncated.resize(truncated.size() - 2);
  std::vector<uint8_t> fmt14 = fmt16Mono();
  fmt14.resize(14);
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
      {"a 14-byte fmt chunk", riff({{"fmt ", fmt14}, {"data", {0, 0}}}),
       "the fmt chunk is shorter than 16 bytes"},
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
  // 16384 / 32768 = 0.5, averaged with the silent right channel, gives 0.25; two full negative
  // samples stay at -1.
  EXPECT_EQ(stereo->samples, (std::vector<float>{0.25f, -1.0f}));
  auto eight = decodeWav(wavBytes(1, 1, 8000, 8, {128, 255, 0}));
  ASSERT_TRUE(eight.ok());
  // Eight-bit samples are unsigned with silence at 128: (255 - 128) / 128 = 127/128 and (0 - 128)
  // / 128 = -1.
  EXPECT_EQ(eight->samples, (std::vector<float>{0.0f, 127 / 128.0f, -1.0f}));
  // What the capture writes reads back sample for sample.
  std::vector<int16_t> pcm = {0, 1000, -32767, 32767};
  auto back = decodeWav(encodeWav(pcm, 44100));
  ASSERT_TRUE(back.ok());
  // Decoding divides by 32768 while toPcm16 multiplies by 32767, so the factor between the two has
  // to be put back for an exact match.
  for (size_t i = 0; i < pcm.size(); ++i) EXPECT_EQ(toPcm16(back->samples[i] * 32768 / 32767), pcm[i]);
}

// With every sample at 1, a mixed sample equals the voice's volume and is zero only where the
// voice is silent.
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
  // The expected length is the 100 samples times 1000 / clipRate, divided by pitch: pitch 2 gives
  // 50, pitch 0.5 gives 200, and a clip recorded at 500 also gives 200.
  for (Case c : std::vector<Case>{{1, 1000, 100}, {2, 1000, 50}, {0.5f, 1000, 200}, {1, 500, 200}}) {
    VoiceId v = mixer.play(ones(100, c.clipRate), 0.5f, c.pitch, false);
    // The buffer is longer than the longest case, so each voice ends within one mix and none is
    // left to sound in the next case.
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
  // A clip of 100 samples fills all 1000, so it comes round ten times without a gap.
  EXPECT_EQ(soundingSamples(out), 1000u);
  EXPECT_TRUE(mixer.playing(loop));
  mixer.stop(loop);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  // Nothing plays that cannot: no clip, no pitch.
  EXPECT_EQ(mixer.play(nullptr, 1, 1, false), 0u);
  EXPECT_EQ(mixer.play(ones(10, 1000), 1, 0, false), 0u);
}

// A loop reads across its end into its start: between its last sample and its first it blends
// the two, and a step that passes the end lands as far into the start as it went past.
TEST(AudioMixer, ALoopingVoiceReadsAcrossItsEnd) {
  struct Case {
    float pitch;
    std::vector<float> expected;
  };
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = 1000;
  clip->samples = {1, 3};
  for (const Case& c :
       std::vector<Case>{{0.5f, {1, 2, 3, 2, 1, 2, 3, 2}}, {0.75f, {1, 2.5f, 2, 1.5f, 3, 1.5f, 2, 2.5f}}}) {
    AudioMixer mixer(1000);
    mixer.play(clip, 1, c.pitch, true);
    std::vector<float> out(c.expected.size(), 0.0f);
    mixer.mix(out);
    for (size_t i = 0; i < out.size(); ++i)
      EXPECT_FLOAT_EQ(out[i], c.expected[i]) << c.pitch << " sample " << i;
  }
}

TEST(AudioMixer, AFullMixerMakesRoomWithTheOldestOneShotNotALoop) {
  AudioMixer mixer(1000);
  VoiceId loop = mixer.play(ones(10, 1000), 1, 1, true);
  VoiceId first = mixer.play(ones(10, 1000), 1, 1, false);
  // The loop and first already hold two places, so counting from 2 fills the mixer exactly and
  // extra is the one too many. Nothing is mixed in between, so no voice has ended by itself.
  for (size_t i = 2; i < AudioMixer::kMaxVoices; ++i) mixer.play(ones(10, 1000), 1, 1, false);
  VoiceId extra = mixer.play(ones(10, 1000), 1, 1, false);
  EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
  EXPECT_TRUE(mixer.playing(loop));
  EXPECT_FALSE(mixer.playing(first));
  EXPECT_TRUE(mixer.playing(extra));
  // Many voices at full volume clip instead of wrapping.
  EXPECT_EQ(toPcm16(24.0f), 32767);
  // The lower limit is -32767, not -32768, so both directions have the same scale.
  EXPECT_EQ(toPcm16(-24.0f), -32767);
}

constexpr float kDt = 1 / 60.0f;
// Samples mixed in one frame of kDt; the two must keep the same 60 frames a second or the expected
// sample positions below no longer hold.
constexpr size_t kFrameSamples = AudioSystem::kOutputRate / 60;

TEST(AudioSystem, ASoundBeginsAtTheSampleOfItsFrameAndTheSwitchSilencesIt) {
  for (bool on : {true, false}) {
    Engine engine;
    AudioSystem& audio = engine.subsystem<AudioSystem>();
    // The switch is set through the store and not through setSoundOn, so this covers a setting
    // that was saved earlier.
    if (!on) engine.subsystem<StoreSystem>().setInt("SoundOn", 0);
    audio.startCapture();
    for (int i = 0; i < 5; ++i) engine.frame(kDt);
    VoiceId v = audio.play("sounds/click.wav", 1, 1);
    EXPECT_EQ(v != 0, on);
    for (int i = 0; i < 5; ++i) engine.frame(kDt);
    const std::vector<int16_t>& pcm = audio.captured();
    // The capture grows by a full frame of samples even when sound is off; silence is written, not
    // left out.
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
  // The first frame was mixed while the loop still played, so the check for silence starts after
  // it.
  EXPECT_TRUE(std::all_of(pcm.begin() + kFrameSamples, pcm.end(), [](int16_t s) { return s == 0; }));
  // A clip that is not there is an error once, and silence.
  EXPECT_EQ(audio.play("sounds/none.wav", 1, 1), 0u);
  auto missing = AudioClips::instance().get("sounds/none.wav");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find("sound sounds/none.wav: "), std::string::npos);
}

TEST(AudioSystem, PitchDrawsRepeatForTheSameSeed) {
  // Each call makes a new engine, so the seed is all that differs between two series.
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

// After a pile-up the limiter gives the gain back by 0.05 a frame, ramped across each frame, until
// it is whole again: a loud moment never clips and the level returns within a third of a second.
TEST(AudioSystem, TheLimiterGivesTheGainBackByAFixedStepEachFrame) {
  test::TempFolder root("ra-audio-assets");
  std::filesystem::create_directories(root.path() / "sounds");
  test::writeBytes(root.path() / "sounds" / "loud.wav",
                   wavText(encodeWav(std::vector<int16_t>(4410, 32767), 44100)));
  test::writeBytes(root.path() / "sounds" / "quiet.wav",
                   wavText(encodeWav(std::vector<int16_t>(4410, 3277), 44100)));
  AssetDatabase& db = AssetDatabase::instance();
  const std::filesystem::path previous = db.root();
  db.setRoot(root.path());
  {
    Engine engine;
    AudioSystem& audio = engine.subsystem<AudioSystem>();
    audio.startCapture();
    std::vector<VoiceId> loud;
    for (int i = 0; i < 4; ++i) loud.push_back(audio.play("sounds/loud.wav", 1, 1, true));
    audio.play("sounds/quiet.wav", 1, 1, true);
    engine.frame(kDt);  // four full-scale loops: the gain drops to about a third at once
    for (VoiceId v : loud) audio.stop(v);
    std::vector<double> ends;  // the quiet loop's last sample of each frame
    for (int i = 0; i < 30; ++i) {
      engine.frame(kDt);
      ends.push_back(audio.captured().back());
    }
    const double whole = ends.back();
    ASSERT_GT(whole, 1500);
    int rising = 0;
    for (size_t i = 1; i < ends.size(); ++i) {
      if (ends[i - 1] >= whole) {
        EXPECT_EQ(ends[i], whole) << "frame " << i;  // whole again, it stays so
      } else if (ends[i] < whole) {
        EXPECT_NEAR((ends[i] - ends[i - 1]) / whole, 0.05, 0.002) << "frame " << i;
        ++rising;
      }
    }
    EXPECT_GE(rising, 10);  // from about a third back to whole takes some thirteen frames
  }
  db.setRoot(previous);
}

TEST(AudioSystem, APileUpOfSoundsDucksInsteadOfClippingAndTheGainComesBack) {
  // Returns the loudest sample before the click and from the click on. Without the pile-up the
  // first range is empty and its peak is 0.
  auto clickPeak = [](bool pileUpFirst) {
    Engine engine;
    AudioSystem& audio = engine.subsystem<AudioSystem>();
    audio.startCapture();
    if (pileUpFirst) {
      // Twelve sounds at full volume start in the same frame, so their samples add up.
      for (int i = 0; i < 12; ++i) audio.play("sounds/impact.wav", 1, 1);
      for (int i = 0; i < 60; ++i) engine.frame(kDt);  // the impacts end and the gain recovers
    }
    // The click is mixed by the next frame, so its samples start at this index of the capture.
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
  // The peaks must be equal, not just close: the gain has to come back fully, with nothing of the
  // impacts left under the click.
  EXPECT_EQ(clickAfter, clickPeak(false).second);
}

}  // namespace
}  // namespace ra
