// The one game manager that survives every scene load: it records the level being played and the
// highest level reached in the persistent store, decides which scene comes next and announces the
// start and end of each level. A copy brought along by a later scene removes its node at creation.
#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

namespace ra {

class LevelUI;

class GameManager : public Component {
 public:
  /// The store keys it keeps the player's progress under.
  static constexpr const char* kCurrentIndexKey = "CurrentIndex";
  static constexpr const char* kHighestIndexKey = "HighestIndex";
  static constexpr const char* kGameCompletedKey = "GameCompleted";
  static constexpr const char* kPlayerLevelKey = "PlayerLevel";
  /// Callback type of the two static events: no arguments, no result.
  using GameStartedDelegate = std::function<void()>;

  /// The level screen on this node or below it; found at creation.
  Ref<LevelUI> ui;
  /// The surviving game manager; not cleared when a scene goes.
  static InstanceSlot<GameManager> GameManagerInstance;
  /// The current level has started (first valid touch).
  bool GameStarted = false;
  /// The current level's finished screen has been shown.
  bool GameFinished = false;
  /// Build index of the last level of a pass.
  int LastLevelIndex = 5;
  /// Raised when a level goes from not started to started.
  static StaticEvent onGameStartedEvent;
  /// Raised when a level's finished screen is complete.
  static StaticEvent onGameEnded;
  /// Build index of the level being played.
  int CurrentLevel = 0;
  /// Highest build index reached, as stored.
  int HighestLevel = 0;
  /// Vibrate the device on every change of the started state.
  bool forVibrate = false;

  /// The stored "PlayerLevel", 0 when absent.
  int LevelScore() const;
  /// Sets the started state; raises onGameStartedEvent on a false-to-true change.
  void SetStartGame(bool start);
  /// Loads the next level's scene, back to index 2 after LastLevelIndex.
  void LoadNextLevel();
  /// Reloads the scene at CurrentLevel.
  void RestartLevel();
  /// Marks the level finished and raises onGameEnded.
  void GameEnded();

  /// The loaded scene at buildIndex is a level of the pass (one with an enemy roster, 1 to
  /// LastLevelIndex): the only kind of scene stored as the player's place.
  bool isLevelScene(int buildIndex) const;
  /// True for a copy that removed itself at creation.
  bool isDuplicate() const { return duplicate_; }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void sceneLoaded();

  bool duplicate_ = false;
  // LoadNextLevel passed LastLevelIndex: "GameCompleted" goes into the next load's commit.
  bool passCompleted_ = false;
  EventConnection loaded_;
};

}  // namespace ra
