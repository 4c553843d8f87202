/*
 * Describes the game-flow classes to the data registry, so that data can create them, fill their
 * fields and call their methods by name. Each helper takes the shared registry and chains one
 * entry per member; a description, range or check belongs to the field named just before it.
 * registerFlowTypes is the way in from outside: it registers the feedback types first, then runs
 * the helpers and declares the store keys with their owning classes. The quoted names are what
 * data refers to, so a C++ member can be renamed freely while its string has to stay.
 */
#include "flow/FlowTypes.h"

#include "flow/BrevantSDKInits.h"
#include "flow/GameManager.h"
#include "flow/GameSpeed.h"
#include "flow/LevelMap.h"
#include "flow/LevelUI.h"
#include "flow/LoadingSceneTransition.h"
#include "flow/MusicPlayer.h"
#include "flow/PauseMenu.h"
#include "flow/ReferenceManager.h"
#include "flow/SettingsPanel.h"
#include "flow/SlowmoToggler.h"
#include "flow/TimeFeedbacks.h"
#include "flow/progressBar.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/TypeBuilder.h"
#include "platform/feedback/FeedbackTypes.h"
#include "platform/feedback/PlayerFeedback.h"
#include "platform/feedback/SoundFeedback.h"
#include "platform/store/StoreKeys.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace ra {

namespace {
// Some of these fields are running state rather than settings: GameManager looks up ui at creation
// and overwrites GameFinished, CurrentLevel and HighestLevel on each scene load, so values given
// for them in data do not last. LastLevelIndex and forVibrate are only read by it. With
// LastLevelIndex at 5, LoadNextLevel called on level 5 gets 6, which is past the end, and loads
// index 2 instead.
void registerGameManager(Registry& r) {
  r.component<GameManager>("GameManager")
      .field("ui", &GameManager::ui)
      .describe("The level screen on this node or below it; found at creation.")
      .field("GameStarted", &GameManager::GameStarted)
      .describe("The current level has started (first valid touch).")
      .field("GameFinished", &GameManager::GameFinished)
      .describe("The current level's finished screen has been shown.")
      .field("LastLevelIndex", &GameManager::LastLevelIndex)
      .describe("Build index of the last level of a pass.")
      .field("CurrentLevel", &GameManager::CurrentLevel)
      .describe("Build index of the level being played.")
      .field("HighestLevel", &GameManager::HighestLevel)
      .describe("Highest build index reached, as stored.")
      .field("forVibrate", &GameManager::forVibrate)
      .describe("Vibrate the device on every change of the started state.")
      .method("LoadNextLevel", &GameManager::LoadNextLevel)
      .method("RestartLevel", &GameManager::RestartLevel)
      .method("GameEnded", &GameManager::GameEnded)
      .method("SetStartGame", &GameManager::SetStartGame);
}

// Two of these flags matter beyond the screen itself. Shooter holds its fire once calledGameOver
// is set, and also while the level has not started and AutoDetectGameStart is off. GameStarted is
// a method here, called by GameManager after it writes displayLevel, whereas the GameManager entry
// of the same name is a bool field.
void registerLevelUI(Registry& r) {
  r.component<LevelUI>("LevelUI")
      .field("AutoDetectGameStart", &LevelUI::AutoDetectGameStart)
      .describe("Detect the start from pointer input each frame; off, only OverrideStartGame starts a level.")
      .field("m_gameStarted", &LevelUI::m_gameStarted)
      .describe("Backing value of gameStarted().")
      .field("gm", &LevelUI::gm)
      .describe("The game manager on this node; found at creation.")
      .field("StartRaycaster", &LevelUI::StartRaycaster)
      .describe(
          "Raycaster of the start overlay canvas; its node is the start overlay and must carry a graphic "
          "covering the area where a press starts the level.")
      .field("Button_UsualRetry", &LevelUI::Button_UsualRetry)
      .describe("Retry button shown during play; hidden when the level ends.")
      .field("Button_Retry", &LevelUI::Button_Retry)
      .describe("Retry button of the failed panel.")
      .field("Button_NextLevel", &LevelUI::Button_NextLevel)
      .describe("Next-level button, shown with the completed panel.")
      .field("ScreenLevelCompleted", &LevelUI::ScreenLevelCompleted)
      .describe("Panel shown one WaitTime after a won level ends.")
      .field("ScreenLevelFailed", &LevelUI::ScreenLevelFailed)
      .describe("Panel shown one WaitTime after a lost level ends.")
      .field("ControlsDisplay", &LevelUI::ControlsDisplay)
      .describe("How-to-play hint shown until the level starts; may be absent.")
      .field("LevelDisplay", &LevelUI::LevelDisplay)
      .describe("The level label.")
      .field("displayLevel", &LevelUI::displayLevel)
      .describe("Level number to show; written by the game manager at every scene load.")
      .field("calledGameOver", &LevelUI::calledGameOver)
      .describe("The finished sequence has been started for this level.")
      .method("GameStarted", &LevelUI::GameStarted)
      .method("OverrideStartGame", &LevelUI::OverrideStartGame)
      .method("Button_Restart", &LevelUI::Button_Restart)
      .method("ButtonNextLevel", &LevelUI::ButtonNextLevel)
      .method("StartGamePointerData", &LevelUI::StartGamePointerData)
      .method("HideAllUI", &LevelUI::HideAllUI)
      .method("ShowEndButtons", &LevelUI::ShowEndButtons);
}

void registerExtras(Registry& r) {
  // Registered by name alone: a scene can place this component but has no field to set and no
  // method to call on it.
  r.component<BrevantSDKInits>("BrevantSDKInits");
  r.component<LoadingSceneTransition>("LoadingSceneTransition");
  // The registered name starts with a lower-case letter like the class, and data has to spell it
  // the same way. The three marker and player references are inputs, while max, min and current
  // hold the z values taken from them.
  r.component<progressBar>("progressBar")
      .field("max", &progressBar::max)
      .describe("World z of the end marker, read before the first frame.")
      .field("min", &progressBar::min)
      .describe("World z of the start marker, read before the first frame.")
      .field("current", &progressBar::current)
      .describe("World z of the player, read every frame.")
      .field("mask", &progressBar::mask)
      .describe("Its fill amount shows the progress.")
      .field("fill", &progressBar::fill)
      .describe("Coloured with color every frame.")
      .field("color", &progressBar::color)
      .describe("Colour the fill image gets every frame.")
      .field("PlayerTransform", &progressBar::PlayerTransform)
      .describe("The player; its world z is the progress read every frame.")
      .field("EndPointTransform", &progressBar::EndPointTransform)
      .describe("Marks the end of the level; its mesh renderer is hidden in play.")
      .field("StartPointTransform", &progressBar::StartPointTransform)
      .describe("Marks the start of the level; its mesh renderer is hidden in play.");
  // Slowmo is exposed as a method so that data can trigger it by name; no field is offered for
  // tuning.
  r.component<SlowmoToggler>("SlowmoToggler").method("Slowmo", &SlowmoToggler::Slowmo);
  r.component<ReferenceManager>("ReferenceManager");
}
// The four toggles pair with the four labels, so a new setting needs both a label field and a
// method here. RefreshLabels is callable on its own, apart from any toggle.
void registerSettingsPanel(Registry& r) {
  using T = SettingsPanel;
  r.component<T>("SettingsPanel")
      .field("Panel", &T::Panel)
      .describe("The panel shown by OpenSettings (inactive at the start).")
      .field("StartOverlay", &T::StartOverlay)
      .describe("Hidden while the panel is open.")
      .field("SoundLabel", &T::SoundLabel)
      .describe("Shows \"SOUND ON\" or \"SOUND OFF\".")
      .field("VibrationLabel", &T::VibrationLabel)
      .describe("Shows \"VIBRATION ON\" or \"VIBRATION OFF\".")
      .field("MusicLabel", &T::MusicLabel)
      .describe("Shows \"MUSIC ON\" or \"MUSIC OFF\".")
      .field("ShakeLabel", &T::ShakeLabel)
      .describe("Shows \"SHAKE ON\" or \"SHAKE OFF\".")
      .method("OpenSettings", &T::OpenSettings)
      .method("CloseSettings", &T::CloseSettings)
      .method("ToggleSound", &T::ToggleSound)
      .method("ToggleVibration", &T::ToggleVibration)
      .method("ToggleMusic", &T::ToggleMusic)
      .method("ToggleShake", &T::ToggleShake)
      .method("RefreshLabels", &T::RefreshLabels);
}

void registerGameSpeed(Registry& r) {
  r.component<GameSpeed>("GameSpeed")
      .method("SetPaused", &GameSpeed::SetPaused)
      .method("ReleaseAll", &GameSpeed::ReleaseAll);
  // OpenSettings here belongs to PauseMenu and is separate from the SettingsPanel method of the
  // same name; the Settings field links the two components.
  r.component<PauseMenu>("PauseMenu")
      .field("PauseButton", &PauseMenu::PauseButton)
      .describe("The HUD's pause button.")
      .field("Panel", &PauseMenu::Panel)
      .describe("The pause panel (inactive at the start).")
      .field("Settings", &PauseMenu::Settings)
      .describe("Opened over the panel by SETTINGS.")
      .method("Pause", &PauseMenu::Pause)
      .method("Resume", &PauseMenu::Resume)
      .method("Retry", &PauseMenu::Retry)
      .method("OpenSettings", &PauseMenu::OpenSettings);
  // Length is counted in frames, so it varies with the frame rate: 6 frames last about 0.1 s at 60
  // frames per second and 0.2 s at 30. The TimeScale range begins at 0.01, which leaves out zero,
  // the value that would stop scaled time altogether.
  r.structure<PlayerFeedback_HitStop>("PlayerFeedback_HitStop")
      .base<PlayerFeedback>()
      .field("Frames", &PlayerFeedback_HitStop::Frames)
      .describe("Frames held at TimeScale.")
      .range(0, 60)
      .field("TimeScale", &PlayerFeedback_HitStop::TimeScale)
      .describe("Time scale during the hit-stop (0.05: nearly frozen).")
      .range(0.01, 1);
  // Length is in unscaled seconds, so slowing the game does not stretch the effect: 2 seconds at a
  // TimeScale of 0.5 take 2 real seconds, during which game time advances by 1.
  r.structure<PlayerFeedback_SlowMotion>("PlayerFeedback_SlowMotion")
      .base<PlayerFeedback>()
      .field("Seconds", &PlayerFeedback_SlowMotion::Seconds)
      .describe("Unscaled seconds held at TimeScale.")
      .range(0, 10)
      .field("TimeScale", &PlayerFeedback_SlowMotion::TimeScale)
      .describe("Time scale during the slow motion (1 is normal speed).")
      .range(0.01, 1);
}

void registerMusicPlayer(Registry& r) {
  // One message serves both clip checks. It points to a string literal, which lives as long as the
  // program, so the pointer stays valid after this function returns.
  const char* const kClip = "must name a PCM WAV file under the asset folder (sounds/...)";
  r.component<MusicPlayer>("MusicPlayer")
      .field("MenuClip", &MusicPlayer::MenuClip)
      .describe("Looped while no level is under way.")
      .check(soundClipReadable, kClip)
      .field("PlayClip", &MusicPlayer::PlayClip)
      .describe("Looped while a level is played.")
      .check(soundClipReadable, kClip)
      .field("Volume", &MusicPlayer::Volume)
      .describe("Voice volume; kept well below the effects.")
      .range(0, 1);
}

// The six colours form three pairs, a badge and its number for each of cleared, current and
// locked. Change a pair together, or the number may become hard to read on its badge.
void registerLevelMap(Registry& r) {
  using T = LevelMap;
  r.component<T>("LevelMap")
      .field("clearedColor", &T::clearedColor)
      .describe("Badge colour of a cleared level.")
      .field("currentColor", &T::currentColor)
      .describe("Badge colour of the level being played.")
      .field("lockedColor", &T::lockedColor)
      .describe("Badge colour of a level not reached yet.")
      .field("clearedText", &T::clearedText)
      .describe("Number colour on a cleared level's badge.")
      .field("currentText", &T::currentText)
      .describe("Number colour on the current level's badge.")
      .field("lockedText", &T::lockedText)
      .describe("Number colour on a locked level's badge.");
}
}  // namespace

void registerFlowTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call that comes back here during registration returns at once
  // instead of registering everything twice.
  done = true;
  // The time and camera feedbacks derive from the player-hosted feedback.
  registerFeedbackTypes();
  Registry& r = Registry::instance();
  registerGameManager(r);
  // The keys come from GameManager's own constants, the same ones it passes to the store, so the
  // declared and the used names cannot drift apart. Its scene-load handler writes the first three;
  // LevelScore reads the fourth.
  for (const char* key : {GameManager::kCurrentIndexKey, GameManager::kHighestIndexKey,
                          GameManager::kGameCompletedKey, GameManager::kPlayerLevelKey})
    registerStoreKey(key, "GameManager");
  // Declared under MusicPlayer, which defines the constant, although SettingsPanel is the class
  // that offers ToggleMusic.
  registerStoreKey(MusicPlayer::kMusicOnKey, "MusicPlayer");
  registerStoreKey(SettingsPanel::kShakeOnKey, "SettingsPanel");
  registerLevelUI(r);
  registerSettingsPanel(r);
  registerMusicPlayer(r);
  registerLevelMap(r);
  registerExtras(r);
  // This helper names PlayerFeedback as the base of its two time effects, so it has to stay after
  // the registerFeedbackTypes call above.
  registerGameSpeed(r);
}

}  // namespace ra
