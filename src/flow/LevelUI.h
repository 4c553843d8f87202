// The level's screen on the game manager's node: the level label, the detection of the first
// press on the start overlay, the retry and next-level buttons and the finished panels. It survives
// scene loads with the game manager and runs the finished-level sequence when a level ends.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace ra {

class GameManager;
class GraphicRaycaster;
class Node;
class TextElement;

class LevelUI : public Component {
 public:
  /// Detect the start from pointer input each frame; off, only OverrideStartGame starts a level.
  bool AutoDetectGameStart = true;
  /// Backing value of gameStarted().
  bool m_gameStarted = false;
  /// The live level screen, for callers without a reference; not cleared when a scene goes.
  static InstanceSlot<LevelUI> ui;
  /// The game manager on this node; found at creation.
  Ref<GameManager> gm;
  /// Raycaster of the start overlay canvas; its node is the start overlay and must carry a
  /// graphic covering the area where a press starts the level.
  Ref<GraphicRaycaster> StartRaycaster;
  Ref<Node> Button_UsualRetry;
  Ref<Node> Button_Retry;
  Ref<Node> Button_NextLevel;
  Ref<Node> ScreenLevelCompleted;
  Ref<Node> ScreenLevelFailed;
  /// How-to-play hint shown until the level starts; may be absent.
  Ref<Node> ControlsDisplay;
  /// The level label.
  Ref<TextElement> LevelDisplay;
  /// Level number to show; written by the game manager at every scene load.
  int displayLevel = 0;
  /// The finished sequence has been started for this level.
  bool calledGameOver = false;

  bool gameStarted() const { return m_gameStarted; }
  /// Tells the game manager first, then stores the value; true hides the hint.
  void setGameStarted(bool value);

  /// Resets the screen for a new level (called by the game manager after writing displayLevel).
  void GameStarted();
  /// Starts the level from code (the upgrade screen closing).
  void OverrideStartGame();
  /// Starts the finished sequence once per level; WaitTime in seconds of scaled time.
  void ShowLevelFinishedUI(bool LevelWon, float WaitTime);
  void Button_Restart();
  /// Kills every running tween, then loads the next level.
  void ButtonNextLevel();
  /// Logs the name of the event's selected object.
  void StartGamePointerData(PointerEventData data);
  void HideAllUI();
  void ShowEndButtons(bool Win);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

 private:
  void sceneLoaded();
  void detectStart();
  bool startRaycast();
  void setActive(const Ref<Node>& node, bool active);
  void punch(Node& node);
  Sequence ShowLvlFin(bool LevelWon, float WaitTime);

  bool duplicate_ = false;
  EventConnection loaded_;
};

}  // namespace ra
