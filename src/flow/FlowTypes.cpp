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
void registerGameManager(Registry& r) {
  r.component<GameManager>("GameManager")
      .field("ui", &GameManager::ui)
      .field("GameStarted", &GameManager::GameStarted)
      .field("GameFinished", &GameManager::GameFinished)
      .field("LastLevelIndex", &GameManager::LastLevelIndex)
      .field("CurrentLevel", &GameManager::CurrentLevel)
      .field("HighestLevel", &GameManager::HighestLevel)
      .field("forVibrate", &GameManager::forVibrate)
      .method("LoadNextLevel", &GameManager::LoadNextLevel)
      .method("RestartLevel", &GameManager::RestartLevel)
      .method("GameEnded", &GameManager::GameEnded)
      .method("SetStartGame", &GameManager::SetStartGame);
}

void registerLevelUI(Registry& r) {
  r.component<LevelUI>("LevelUI")
      .field("AutoDetectGameStart", &LevelUI::AutoDetectGameStart)
      .field("m_gameStarted", &LevelUI::m_gameStarted)
      .field("gm", &LevelUI::gm)
      .field("StartRaycaster", &LevelUI::StartRaycaster)
      .field("Button_UsualRetry", &LevelUI::Button_UsualRetry)
      .field("Button_Retry", &LevelUI::Button_Retry)
      .field("Button_NextLevel", &LevelUI::Button_NextLevel)
      .field("ScreenLevelCompleted", &LevelUI::ScreenLevelCompleted)
      .field("ScreenLevelFailed", &LevelUI::ScreenLevelFailed)
      .field("ControlsDisplay", &LevelUI::ControlsDisplay)
      .field("LevelDisplay", &LevelUI::LevelDisplay)
      .field("displayLevel", &LevelUI::displayLevel)
      .field("calledGameOver", &LevelUI::calledGameOver)
      .method("GameStarted", &LevelUI::GameStarted)
      .method("OverrideStartGame", &LevelUI::OverrideStartGame)
      .method("Button_Restart", &LevelUI::Button_Restart)
      .method("ButtonNextLevel", &LevelUI::ButtonNextLevel)
      .method("StartGamePointerData", &LevelUI::StartGamePointerData)
      .method("HideAllUI", &LevelUI::HideAllUI)
      .method("ShowEndButtons", &LevelUI::ShowEndButtons);
}

void registerExtras(Registry& r) {
  r.component<BrevantSDKInits>("BrevantSDKInits");
  r.component<LoadingSceneTransition>("LoadingSceneTransition");
  r.component<progressBar>("progressBar")
      .field("max", &progressBar::max)
      .field("min", &progressBar::min)
      .field("current", &progressBar::current)
      .field("mask", &progressBar::mask)
      .field("fill", &progressBar::fill)
      .field("color", &progressBar::color)
      .field("PlayerTransform", &progressBar::PlayerTransform)
      .field("EndPointTransform", &progressBar::EndPointTransform)
      .field("StartPointTransform", &progressBar::StartPointTransform);
  r.component<SlowmoToggler>("SlowmoToggler").method("Slowmo", &SlowmoToggler::Slowmo);
  r.component<ReferenceManager>("ReferenceManager");
}
void registerSettingsPanel(Registry& r) {
  using T = SettingsPanel;
  r.component<T>("SettingsPanel")
      .field("Panel", &T::Panel)
      .field("StartOverlay", &T::StartOverlay)
      .field("SoundLabel", &T::SoundLabel)
      .field("VibrationLabel", &T::VibrationLabel)
      .field("MusicLabel", &T::MusicLabel)
      .field("ShakeLabel", &T::ShakeLabel)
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
  r.component<PauseMenu>("PauseMenu")
      .field("PauseButton", &PauseMenu::PauseButton)
      .field("Panel", &PauseMenu::Panel)
      .field("Settings", &PauseMenu::Settings)
      .method("Pause", &PauseMenu::Pause)
      .method("Resume", &PauseMenu::Resume)
      .method("Retry", &PauseMenu::Retry)
      .method("OpenSettings", &PauseMenu::OpenSettings);
  r.structure<PlayerFeedback_HitStop>("PlayerFeedback_HitStop")
      .base<PlayerFeedback>()
      .field("Frames", &PlayerFeedback_HitStop::Frames)
      .range(0, 60)
      .field("TimeScale", &PlayerFeedback_HitStop::TimeScale)
      .range(0.01, 1);
  r.structure<PlayerFeedback_SlowMotion>("PlayerFeedback_SlowMotion")
      .base<PlayerFeedback>()
      .field("Seconds", &PlayerFeedback_SlowMotion::Seconds)
      .range(0, 10)
      .field("TimeScale", &PlayerFeedback_SlowMotion::TimeScale)
      .range(0.01, 1);
}

void registerMusicPlayer(Registry& r) {
  const char* const kClip = "must name a PCM WAV file under the asset folder (sounds/...)";
  r.component<MusicPlayer>("MusicPlayer")
      .field("MenuClip", &MusicPlayer::MenuClip)
      .check(soundClipReadable, kClip)
      .field("PlayClip", &MusicPlayer::PlayClip)
      .check(soundClipReadable, kClip)
      .field("Volume", &MusicPlayer::Volume)
      .range(0, 1);
}

void registerLevelMap(Registry& r) {
  using T = LevelMap;
  r.component<T>("LevelMap")
      .field("clearedColor", &T::clearedColor)
      .field("currentColor", &T::currentColor)
      .field("lockedColor", &T::lockedColor)
      .field("clearedText", &T::clearedText)
      .field("currentText", &T::currentText)
      .field("lockedText", &T::lockedText);
}
}  // namespace

void registerFlowTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // The time and camera feedbacks derive from the player-hosted feedback.
  registerFeedbackTypes();
  Registry& r = Registry::instance();
  registerGameManager(r);
  for (const char* key : {GameManager::kCurrentIndexKey, GameManager::kHighestIndexKey,
                          GameManager::kGameCompletedKey, GameManager::kPlayerLevelKey})
    registerStoreKey(key, "GameManager");
  registerStoreKey(MusicPlayer::kMusicOnKey, "MusicPlayer");
  registerStoreKey(SettingsPanel::kShakeOnKey, "SettingsPanel");
  registerLevelUI(r);
  registerSettingsPanel(r);
  registerMusicPlayer(r);
  registerLevelMap(r);
  registerExtras(r);
  registerGameSpeed(r);
}

}  // namespace ra
