// The settings panel of the shipped game, through the input layer: its switches survive a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputSystem.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIRect.h"
#include "support/TempFolder.h"

namespace ra {
namespace {

// Plays two game sessions one after the other on the same temporary save folder: the first taps
// both switches off, the second must come up with them off in the store and on the labels. Both go
// through the same path: a session is built, tap pushes pointer events and runs frames, and label
// reads the text the panel then shows. The inner block destroys the first session before the
// second is built, so the two are never alive together.
TEST(SettingsPanel, TheSettingsPanelSwitchesSurviveARestart) {
  test::TempFolder save;
  auto session = [&] {
    // The asset caches sit in a singleton that outlives a session; emptying them makes each
    // session load its assets anew, as a restarted game would.
    AssetDatabase::instance().clearCaches();
    RunOptions o;
    o.scene = 2;
    o.savePath = save.path().string();
    o.quiet = true;
    return std::make_unique<GameSession>(o);
  };
  auto tap = [](GameSession& s, const char* path) {
    Node* n = s.engine().find(path);
    ASSERT_NE(n, nullptr) << path;
    ASSERT_TRUE(n->activeInHierarchy()) << path;
    // Press and release both use this point, read once before the press, so the gesture is a tap
    // and not a drag.
    Vector2 at = n->getComponent<UIRect>()->screenRect().center();
    Input& in = s.engine().subsystem<InputSystem>().input();
    in.pushPointer(PointerAction::Down, at);
    // The frames in between put press and release in different frames; the twelve after the
    // release let the panel react before the next check.
    for (int i = 0; i < 6; ++i) s.frame();
    in.pushPointer(PointerAction::Up, at);
    for (int i = 0; i < 12; ++i) s.frame();
  };
  auto label = [](GameSession& s, const char* path) {
    return s.engine().find(path)->getComponent<TextElement>()->text;
  };
  const char* kSound = "GameManager/Settings/SettingsCanvas/Panel/Button_Sound";
  const char* kVibration = "GameManager/Settings/SettingsCanvas/Panel/Button_Vibration";
  const char* kSoundText = "GameManager/Settings/SettingsCanvas/Panel/Button_Sound/Text";
  const char* kVibrationText = "GameManager/Settings/SettingsCanvas/Panel/Button_Vibration/Text";
  {
    auto s = session();
    ASSERT_TRUE(s->start());
    for (int i = 0; i < 30; ++i) s->frame();
    tap(*s, "GameManager/StartCanvas/StartOverlay/Button_Settings");
    EXPECT_EQ(label(*s, kSoundText), "SOUND ON");
    EXPECT_EQ(label(*s, kVibrationText), "VIBRATION ON");
    tap(*s, kSound);
    tap(*s, kVibration);
    EXPECT_EQ(label(*s, kSoundText), "SOUND OFF");
    EXPECT_EQ(label(*s, kVibrationText), "VIBRATION OFF");
    tap(*s, "GameManager/Settings/SettingsCanvas/Panel/Button_Close");
    // Presses on the panel did not start the level; the overlay is back for the first tap.
    EXPECT_TRUE(s->engine().find("GameManager/StartCanvas/StartOverlay")->activeInHierarchy());
    EXPECT_FALSE(s->engine().find("GameManager/Settings/SettingsCanvas")->activeInHierarchy());
  }
  auto s = session();
  ASSERT_TRUE(s->start());
  s->frame();
  // The fallback of -1 tells a saved 0 from a key that was never written.
  EXPECT_EQ(s->engine().subsystem<StoreSystem>().getInt("SoundOn", -1), 0);
  EXPECT_EQ(s->engine().subsystem<StoreSystem>().getInt("VibrationOn", -1), 0);
  tap(*s, "GameManager/StartCanvas/StartOverlay/Button_Settings");
  EXPECT_EQ(label(*s, kSoundText), "SOUND OFF");
  EXPECT_EQ(label(*s, kVibrationText), "VIBRATION OFF");
}

}  // namespace
}  // namespace ra
