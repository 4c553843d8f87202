// The sound and vibration feedbacks obey the settings' switches in the store, in both generations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/SoundFeedback.h"
#include "platform/feedback/VibrationFeedback.h"
#include "platform/services/Device.h"
#include "platform/store/StoreSystem.h"

namespace ra {
namespace {

constexpr float kDt = 1 / 60.0f;

// Collects log messages for as long as it lives. The listener captures this, so the object must
// stay where it was built and must unregister when destroyed; lines is declared before id so that
// it exists by the time the listener can be called.
struct LogLines {
  std::vector<std::string> lines;
  int id;
  LogLines()
      : id(Log::addListener(
            [this](const std::string& m, const std::string&, LogKind) { lines.push_back(m); })) {}
  ~LogLines() { Log::removeListener(id); }
  // Counts whole messages equal to the text, not messages that contain it.
  long count(const std::string& text) const { return std::count(lines.begin(), lines.end(), text); }
};

TEST(SoundAndVibrationFeedback, EachObeysItsSwitchInBothGenerations) {
  struct Case {
    int soundOn, vibrationOn;
  };
  // Each combination gets its own engine, so voice and vibration counts start afresh.
  for (Case c : std::vector<Case>{{1, 1}, {0, 1}, {1, 0}, {0, 0}}) {
    SCOPED_TRACE("SoundOn " + std::to_string(c.soundOn) + " VibrationOn " + std::to_string(c.vibrationOn));
    Engine engine;
    engine.subsystem<StoreSystem>().setInt("SoundOn", c.soundOn);
    engine.subsystem<StoreSystem>().setInt("VibrationOn", c.vibrationOn);
    AudioSystem& audio = engine.subsystem<AudioSystem>();
    audio.startCapture();
    Node& hosted = engine.createNode("Hosted");
    auto& player = hosted.addComponent<FeedbackPlayer>();
    auto sound = std::make_unique<SoundFeedback>();
    sound->Clip = "sounds/coin.wav";
    // The pitch may vary within this range, so the checks below look only at whether there is
    // sound, not at its samples.
    sound->MinPitch = 0.9f;
    sound->MaxPitch = 1.1f;
    player.addFeedback(std::move(sound));
    player.addFeedback(std::make_unique<VibrationFeedback>());
    Node& legacy = engine.createNode("Legacy");
    auto& list = legacy.addComponent<FeedbackList>();
    legacy.addComponent<SoundFeedbackComponent>().Clip = "sounds/grab.wav";
    legacy.addComponent<VibrationFeedbackComponent>();
    // Lets the components go through their first frame before anything plays; the log listener
    // joins afterwards and so sees only what the plays write.
    engine.frame(kDt);
    LogLines log;
    player.Play();
    list.Play();
    // One voice from the player and one from the list, hence 2 or 0 and never 1.
    EXPECT_EQ(audio.mixer().voiceCount(), c.soundOn ? 2u : 0u);
    EXPECT_EQ(engine.subsystem<Device>().vibrationCount(), c.vibrationOn ? 2 : 0);
    EXPECT_EQ(log.count("device vibration"), c.vibrationOn ? 2 : 0);
    // The mixer needs a frame to turn the started voices into captured samples.
    engine.frame(kDt);
    const auto& pcm = audio.captured();
    bool heard = std::any_of(pcm.begin(), pcm.end(), [](int16_t s) { return s != 0; });
    EXPECT_EQ(heard, c.soundOn == 1);
  }
}

TEST(SoundAndVibrationFeedback, IntensityScalesTheVolumeWhenAsked) {
  // Plays the clip once at the given intensity and returns the loudest sample of the first 6
  // frames, a tenth of a second. An engine per call keeps the captures apart.
  auto peak = [](float intensity) {
    Engine engine;
    AudioSystem& audio = engine.subsystem<AudioSystem>();
    audio.startCapture();
    Node& n = engine.createNode("Impact");
    auto& player = n.addComponent<FeedbackPlayer>();
    auto sound = std::make_unique<SoundFeedback>();
    sound->Clip = "sounds/impact.wav";
    sound->IntensityScalesVolume = true;
    player.addFeedback(std::move(sound));
    player.Play(Vector3{}, intensity);
    for (int i = 0; i < 6; ++i) engine.frame(kDt);
    int best = 0;
    // Widened to int before abs, as -32768 has no positive counterpart in 16 bits.
    for (int16_t s : audio.captured()) best = std::max(best, std::abs(int(s)));
    return best;
  };
  const int full = peak(1), half = peak(0.5f);
  // Rules out silence, for which the half-volume check below would hold trivially.
  EXPECT_GT(full, 10000);
  // Allows 2% of the full peak either way: a full peak of 20000 would accept 9600 to 10400.
  EXPECT_NEAR(half, full / 2, full / 50);
  EXPECT_EQ(peak(0), 0);
  EXPECT_EQ(peak(3), full);  // clamped to 1
}

}  // namespace
}  // namespace ra
