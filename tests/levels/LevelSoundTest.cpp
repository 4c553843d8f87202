// The sound of a shipped level played by the bot through the input layer, mixed as an offscreen
// run mixes it: each listed event has sound from its frame on, sound off is silence throughout,
// and the same run mixes the same samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "economy/Meta_Item.h"
#include "effects/ImpactSound.h"
#include "flow/LevelUI.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/data/AssetDatabase.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/SoundFeedback.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Contact.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/TextElement.h"
#include "rope/Draggable.h"
#include "rope/RopeHandLogic.h"
#include "support/TempFolder.h"

namespace ra {
namespace {

struct Recording {
  std::vector<int16_t> pcm;
  /// The first sample of the frame in which each event was first seen.
  std::map<std::string, size_t> events;
};

/// Beside each impact sound: a contact hard enough for half its full volume is an "impact" event,
/// at the first sample of the frame it happens in.
struct ImpactProbe : Component {
  Recording* rec = nullptr;
  const AudioSystem* audio = nullptr;
  float speed = 0;
  void onContactBegin(const ContactInfo& c) override {
    if (c.relativeVelocity.length() >= speed) rec->events.emplace("impact", audio->captured().size());
  }
};

/// What the last frame showed, to see what changed in the next.
struct Seen {
  bool held = false;
  bool shaking = false;
  int panelFrames = 0;
};

/// What the frame just run shows of each event, checked after every frame.
void noteEvents(Engine& engine, size_t frameStart, Seen& seen, Recording& rec) {
  auto mark = [&](const char* what) { rec.events.emplace(what, frameStart); };
  bool& held = seen.held;
  if (RopeHandLogic* arm = engine.findFirst<RopeHandLogic>()) {
    if (arm->canDragObject && !held) mark("grab");
    held = arm->canDragObject;
    const Input& in = engine.subsystem<InputSystem>().input();
    const float stretch = arm->currentRHLength - arm->MinRhLength;
    if (in.pointerUp() && stretch > 0.6f) mark("whoosh");
    if (in.pointerHeld() && stretch > 0.05f) mark("stretch");
  }
  Node* done = engine.find("GameManager/Canvas/ScreenLevelCompleted");
  // The panel's feedback player (pop-in, sparkle, jingle) plays in the frame after the panel
  // appears, once its activation has settled.
  if (done && done->activeInHierarchy() && seen.panelFrames++ == 1) mark("jingle");
  // A landing coin shakes the counter (and sounds); the count itself changes earlier, right after
  // the burst has popped up.
  if (Node* counter = engine.find("GameManager/Canvas/Wallet/CoinCounter")) {
    const bool shaking = Vector3::distance(counter->localScale(), Vector3::one()) > 1e-4f;
    if (shaking && !seen.shaking) mark("coin");
    seen.shaking = shaking;
  }
}

/// Level 2 from a fresh store, played by the bot until the coins of its reward have landed.
Recording playLevel(bool soundOn, bool musicOn = true) {
  test::TempFolder save;
  AssetDatabase::instance().clearCaches();
  RunOptions o;
  o.scene = 2;
  o.autoplay = true;
  o.seed = 7;
  o.savePath = save.path().string();
  o.quiet = true;
  GameSession s(o);
  Recording rec;
  if (!s.start()) return rec;
  Engine& engine = s.engine();
  engine.subsystem<StoreSystem>().setInt("SoundOn", soundOn ? 1 : 0);
  engine.subsystem<StoreSystem>().setInt("MusicOn", musicOn ? 1 : 0);
  AudioSystem& audio = engine.subsystem<AudioSystem>();
  audio.startCapture();
  int listener = Log::addListener([&](const std::string& m, const std::string&, LogKind) {
    if (m.starts_with("remaining Enemies = ")) rec.events.emplace("enemy death", audio.captured().size());
  });
  for (ImpactSound* impact : engine.findAll<ImpactSound>()) {
    auto& probe = impact->node().addComponent<ImpactProbe>();
    probe.rec = &rec;
    probe.audio = &audio;
    probe.speed = impact->FullVolumeSpeed / 2;
  }
  Seen seen;
  // Until the completed panel has played and the first coin of the level's reward has landed.
  for (int frame = 0; frame < 60 * 60 && !(rec.events.count("coin") && rec.events.count("jingle")); ++frame) {
    size_t frameStart = audio.captured().size();
    s.frame();
    noteEvents(engine, frameStart, seen, rec);
  }
  Log::removeListener(listener);
  rec.pcm = audio.captured();
  return rec;
}

double rms(const std::vector<int16_t>& pcm, size_t from, size_t count) {
  double sum = 0;
  size_t end = std::min(pcm.size(), from + count);
  for (size_t i = from; i < end; ++i) sum += double(pcm[i]) * pcm[i];
  return end > from ? std::sqrt(sum / double(end - from)) : 0;
}

TEST(LevelSound, EachEventSoundsFromItsFrameAndSoundOffIsSilence) {
  Recording on = playLevel(true);
  constexpr size_t kOneFrame = AudioSystem::kOutputRate / 60;
  for (const char* event : {"stretch", "grab", "whoosh", "impact", "enemy death", "jingle", "coin"}) {
    SCOPED_TRACE(event);
    ASSERT_TRUE(on.events.count(event)) << "never happened";
    // Within the event's own frame, so a sound a frame late is missed.
    EXPECT_GT(rms(on.pcm, on.events[event], kOneFrame), 600.0);
  }
  Recording again = playLevel(true);
  EXPECT_TRUE(again.pcm == on.pcm) << "the same run mixed different samples";

  Recording off = playLevel(false);
  EXPECT_EQ(off.events, on.events);  // sound never changes what happens
  EXPECT_EQ(off.pcm.size(), on.pcm.size());
  EXPECT_EQ(rms(off.pcm, 0, off.pcm.size()), 0.0);
}

// The music loops under the effects: alone (the run with it less the run without) it peaks at
// least 10 dB under the loudest effect, and MUSIC off takes nothing else away.
TEST(LevelSound, TheMusicSitsWellUnderTheEffectsAndMusicOffLeavesThemAlone) {
  Recording with = playLevel(true, true), without = playLevel(true, false);
  EXPECT_EQ(with.events, without.events);
  ASSERT_EQ(with.pcm.size(), without.pcm.size());
  int music = 0, effects = 0;
  for (size_t i = 0; i < with.pcm.size(); ++i) {
    music = std::max(music, std::abs(int(with.pcm[i]) - int(without.pcm[i])));
    effects = std::max(effects, std::abs(int(without.pcm[i])));
  }
  ASSERT_GT(music, 0) << "no music";
  ASSERT_GT(effects, 0) << "no effects";
  EXPECT_LT(20 * std::log10(double(music) / effects), -10.0);
  // Before the first touch only the menu loop sounds: MUSIC off is silence there.
  EXPECT_EQ(rms(without.pcm, 0, AudioSystem::kOutputRate / 10), 0.0);
  EXPECT_GT(rms(with.pcm, 0, AudioSystem::kOutputRate / 10), 0.0);
}

/// The sound of the 40 ms from the frame in which level 3's first gem is collected (a grabbable is put
/// onto the gem), with or without the gem's own sound.
double gemPickupLoudness(bool gemSound) {
  test::TempFolder save;
  AssetDatabase::instance().clearCaches();
  RunOptions o;
  o.scene = 3;
  o.savePath = save.path().string();
  o.quiet = true;
  GameSession s(o);
  if (!s.start()) return -1;
  Engine& engine = s.engine();
  AudioSystem& audio = engine.subsystem<AudioSystem>();
  audio.startCapture();
  for (int i = 0; i < 30; ++i) s.frame();
  Meta_Item* gem = engine.findFirst<Meta_Item>();
  Draggable* grabbable = engine.findFirst<Draggable>();
  if (!gem || !grabbable) return -1;
  if (!gemSound)
    gem->node().find("PickupFB")->getComponent<FeedbackPlayer>()->getFeedback<SoundFeedback>()->Active =
        false;
  grabbable->node().setPosition(gem->node().position());
  StoreSystem& store = engine.subsystem<StoreSystem>();
  const int gems = store.getInt("Gems", 0);
  size_t frameStart = 0;
  for (int i = 0; i < 30 && store.getInt("Gems", 0) == gems; ++i) {
    frameStart = audio.captured().size();
    s.frame();
  }
  if (store.getInt("Gems", 0) <= gems) return -1;
  for (int i = 0; i < 3; ++i) s.frame();
  return rms(audio.captured(), frameStart, AudioSystem::kOutputRate / 25);
}

TEST(LevelSound, AGemPickedUpSoundsInTheFrameItIsCollected) {
  const double with = gemPickupLoudness(true), without = gemPickupLoudness(false);
  ASSERT_GE(without, 0) << "no gem was collected";
  // Everything else in the two runs is the same, so the difference is the gem's sound.
  EXPECT_GT(with, without + 600.0);
}

TEST(LevelSound, AFailedLevelSoundsWithItsPanel) {
  test::TempFolder save;
  AssetDatabase::instance().clearCaches();
  RunOptions o;
  o.scene = 2;
  o.savePath = save.path().string();
  o.quiet = true;
  GameSession s(o);
  ASSERT_TRUE(s.start());
  Engine& engine = s.engine();
  AudioSystem& audio = engine.subsystem<AudioSystem>();
  engine.subsystem<StoreSystem>().setInt("MusicOn", 0);  // the effects alone
  audio.startCapture();
  for (int i = 0; i < 120; ++i) s.frame();  // nothing touched: the level has settled and is quiet
  ASSERT_NE(LevelUI::ui.get(), nullptr);
  LevelUI::ui->ShowLevelFinishedUI(false, 0);
  Node* failed = engine.find("GameManager/Canvas/ScreenLevelFailed");
  ASSERT_NE(failed, nullptr);
  for (int i = 0; i < 120 && !failed->activeInHierarchy(); ++i) s.frame();
  ASSERT_TRUE(failed->activeInHierarchy());
  // The panel's feedback list plays in the frame after the panel appears, from its first sample.
  const size_t played = audio.captured().size();
  for (int i = 0; i < 3; ++i) s.frame();
  constexpr size_t kHalfSecond = AudioSystem::kOutputRate / 2, kOneFrame = AudioSystem::kOutputRate / 60;
  EXPECT_LT(rms(audio.captured(), played - kHalfSecond, kHalfSecond), 50.0);
  EXPECT_GT(rms(audio.captured(), played, kOneFrame), 600.0);
}

}  // namespace
}  // namespace ra
