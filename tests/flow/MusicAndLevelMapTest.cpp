#include <string>
#include <vector>

#include "FlowFixture.h"
#include "flow/LevelMap.h"
#include "flow/MusicPlayer.h"
#include "flow/SettingsPanel.h"
#include "platform/audio/AudioSystem.h"

namespace ra::test {
namespace {

class MusicTest : public FlowFixture {
 protected:
  MusicPlayer& music(Rig& r) {
    AssetDatabase::instance().setRoot(RA_ASSETS_DIR);  // the shipped clips
    auto& m = r.root->addComponent<MusicPlayer>();
    m.MenuClip = "sounds/music_menu.wav";
    m.PlayClip = "sounds/music_play.wav";
    audio().startCapture();
    return m;
  }
  AudioSystem& audio() { return engine->subsystem<AudioSystem>(); }
};

// The loop follows the mood (menu before the first touch, play after it) and the switches: one
// voice at most, none with MusicOn or SoundOn 0.
TEST_F(MusicTest, TheLoopFollowsTheMoodAndBothSwitches) {
  struct Case {
    int musicOn, soundOn;
    bool started;
    const char* clip;
  };
  const Case cases[] = {
      {1, 1, false, "sounds/music_menu.wav"},
      {1, 1, true, "sounds/music_play.wav"},
      {0, 1, false, ""},
      {0, 1, true, ""},
      {1, 0, false, ""},
      {1, 0, true, ""},
  };
  Rig r = buildRig();
  MusicPlayer& m = music(r);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.musicOn) + std::to_string(c.soundOn) + (c.started ? " started" : ""));
    store().setInt("MusicOn", c.musicOn);
    store().setInt("SoundOn", c.soundOn);
    r.ui->setGameStarted(c.started);
    frames(2);
    EXPECT_EQ(m.playingClip(), c.clip);
    EXPECT_EQ(audio().mixer().voiceCount(), std::string(c.clip).empty() ? 0u : 1u);
  }
}

// The settings' switches: MUSIC off silences the mix at once; SOUND off stops every voice and the
// music comes back with it.
TEST_F(MusicTest, TheSwitchesSilenceTheMixAndSoundBackOnBringsTheMusicBack) {
  Rig r = buildRig();
  MusicPlayer& m = music(r);
  Node& settings = r.root->createChild("Settings");
  auto& panel = settings.addComponent<SettingsPanel>();
  auto& label = settings.createChild("Music").addComponent<TextElement>();
  panel.MusicLabel = &label;
  frames(10);
  const auto loud = [&] {
    const auto& pcm = audio().captured();
    return std::any_of(pcm.end() - 700, pcm.end(), [](int16_t s) { return s != 0; });
  };
  EXPECT_TRUE(loud());
  panel.ToggleMusic();
  EXPECT_EQ(store().getInt("MusicOn", 1), 0);
  EXPECT_EQ(label.text, "MUSIC OFF");
  frames(2);
  EXPECT_FALSE(loud());
  panel.ToggleMusic();
  frames(10);
  EXPECT_TRUE(loud());
  panel.ToggleSound();
  frames(2);
  EXPECT_FALSE(loud());
  EXPECT_EQ(m.playingClip(), "");
  panel.ToggleSound();
  frames(10);
  EXPECT_TRUE(loud());
  EXPECT_EQ(m.playingClip(), "sounds/music_menu.wav");
}

TEST_F(MusicTest, ShakeIsASwitchOfItsOwnOnByDefault) {
  Rig r = buildRig();
  auto& panel = r.root->addComponent<SettingsPanel>();
  auto& label = r.root->createChild("Shake").addComponent<TextElement>();
  panel.ShakeLabel = &label;
  panel.RefreshLabels();
  EXPECT_EQ(label.text, "SHAKE ON");
  panel.ToggleShake();
  EXPECT_EQ(store().getInt("ShakeOn", 1), 0);
  EXPECT_EQ(label.text, "SHAKE OFF");
  EXPECT_EQ(store().getInt("SoundOn", 1), 1);
}

using B = LevelMap::Badge;
struct MapCase {
  const char* name;
  int count, current, highest, last;
  bool completed;
  int first;
  std::vector<B> badges;
};

// The window keeps the current level second from the left, slides up to the last level and never
// past either end of the pass; what is below the highest level reached is cleared.
TEST(LevelMapTest, TheStripShowsClearedCurrentAndLockedLevelsAroundTheCurrentOne) {
  const B C = B::Cleared, N = B::Current, L = B::Locked;
  const MapCase cases[] = {
      {"a first launch", 6, 1, 1, 15, false, 1, {N, L, L, L, L, L}},
      {"mid pass", 6, 7, 7, 15, false, 6, {C, N, L, L, L, L}},
      {"the last level", 6, 15, 15, 15, false, 10, {C, C, C, C, C, N}},
      {"25 levels", 6, 25, 25, 25, false, 20, {C, C, C, C, C, N}},
      {"replaying below the highest", 6, 4, 9, 25, false, 3, {C, N, C, C, C, C}},
      {"a completed pass", 6, 3, 15, 15, true, 2, {C, N, C, C, C, C}},
      {"fewer levels than badges", 6, 2, 2, 3, false, 1, {C, N, L}},
      {"a stored index out of the pass", 4, 40, 40, 15, false, 12, {C, C, C, N}},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LevelMap::Slot> s = LevelMap::slots(c.count, c.current, c.highest, c.last, c.completed);
    ASSERT_EQ(s.size(), c.badges.size());
    for (size_t i = 0; i < s.size(); ++i) {
      EXPECT_EQ(s[i].level, c.first + int(i));
      EXPECT_EQ(s[i].badge, c.badges[i]) << "badge " << i;
    }
  }
}

}  // namespace
}  // namespace ra::test
