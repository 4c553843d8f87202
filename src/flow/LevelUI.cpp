/*
 * Takes the level's screen through one cycle per scene. A scene load brings back the start overlay
 * and the hint, a press on the overlay or OverrideStartGame() marks the level started, and
 * ShowLevelFinishedUI() starts a sequence that waits, shows the result and then tells the game
 * manager. m_gameStarted and calledGameOver record the place in that cycle. GameStarted() has to
 * run for each new level, because nothing else here clears calledGameOver.
 */
#include "flow/LevelUI.h"

#include <string>
#include <vector>

#include "debug/TeskUtilities.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/services/Analytics.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UISystem.h"

namespace ra {

InstanceSlot<LevelUI> LevelUI::ui;

void LevelUI::onCreate() {
  gm = getComponent<GameManager>();
  // A copy brought by a later scene goes with its game manager; whichever of the two is created
  // first, the surviving game manager is already known, and it is not ours.
  GameManager* live = GameManager::GameManagerInstance.get(engine());
  if ((gm && gm->isDuplicate()) || (live && live != gm.get())) {
    // Keeps the copy from taking the slot here, from subscribing in onEnable() and from handling
    // frames.
    duplicate_ = true;
    return;
  }
  ui = this;
}

void LevelUI::onEnable() {
  if (duplicate_) return;
  loaded_ = EventConnection(engine().subsystem<SceneManager>().sceneLoaded, [this] { sceneLoaded(); });
}

void LevelUI::onDisable() { loaded_.disconnect(); }

void LevelUI::setGameStarted(bool value) {
  if (GameManager* g = gm.get()) g->SetStartGame(value);
  m_gameStarted = value;
  if (value) setActive(ControlsDisplay, false);
}

void LevelUI::sceneLoaded() {
  setGameStarted(false);
  ui = this;
  if (GraphicRaycaster* r = StartRaycaster.get()) r->node().setActive(true);
  setActive(ControlsDisplay, true);
}

void LevelUI::GameStarted() {
  // Has to come first: it also hides the usual retry button, which is shown again just below.
  HideAllUI();
  if (Node* b = Button_UsualRetry.get()) {
    b->setActive(true);
    punch(*b);
  }
  calledGameOver = false;
}

void LevelUI::onFrame() {
  if (duplicate_) return;
  if (AutoDetectGameStart) {
    detectStart();
  } else if (GraphicRaycaster* r = StartRaycaster.get()) {
    // Repeated each frame because sceneLoaded() activates the overlay whether or not detection is
    // on.
    r->node().setActive(false);
  }
  if (TextElement* label = LevelDisplay.get()) {
    GameManager* g = gm.get();
    bool tutorial = g && g->CurrentLevel < 1;
    label->text = tutorial ? std::string("TUTORIAL") : "LEVEL " + std::to_string(displayLevel);
  }
}

void LevelUI::detectStart() {
  // Once the level has started there are no more raycasts until sceneLoaded() resets the flag.
  if (m_gameStarted) return;
  const Input& in = engine().subsystem<InputSystem>().input();
  if (in.pointerDown() && startRaycast()) {
    setGameStarted(true);
    setActive(ControlsDisplay, false);
  }
  // A press that began off the overlay's graphic starts the level once dragged onto it; in the
  // frame of a successful press the overlay is already hidden, so this finds nothing.
  if (in.pointerHeld() && startRaycast()) OverrideStartGame();
}

// On a hit this also hides the overlay, so a caller that gets true has to start the level; nothing
// else here would bring the overlay back before the next scene load. A miss changes nothing.
bool LevelUI::startRaycast() {
  GraphicRaycaster* caster = StartRaycaster.get();
  if (!caster) return false;
  UISystem& uiSystem = engine().subsystem<UISystem>();
  PointerEventData data = uiSystem.pointerEvent(engine().subsystem<InputSystem>().input().pointerPosition());
  std::vector<RaycastResult> results;
  uiSystem.raycastAll(data, results);
  // Every hit counts, also graphics behind others: UI in front of the overlay does not block it.
  Node& overlay = caster->node();
  for (const RaycastResult& r : results) {
    // Compares nodes, so a hit on a child of the overlay does not count.
    if (r.node.get() != &overlay) continue;
    Log::log("detected caster " + overlay.name);
    overlay.setActive(false);
    return true;
  }
  return false;
}

void LevelUI::OverrideStartGame() {
  setGameStarted(true);
  setActive(ControlsDisplay, false);
}

void LevelUI::HideAllUI() {
  Tweens& tweens = engine().subsystem<Tweens>();
  // These are the three buttons that punch() is used on. Their tweens end before the nodes are
  // hidden, so that an old punch does not go on scaling a button that is shown and punched again.
  for (const Ref<Node>* b : {&Button_UsualRetry, &Button_Retry, &Button_NextLevel})
    if (Node* n = b->get()) tweens.kill(*n, false);
  for (const Ref<Node>* n :
       {&Button_Retry, &Button_NextLevel, &ScreenLevelCompleted, &ScreenLevelFailed, &Button_UsualRetry})
    setActive(*n, false);
}

void LevelUI::ShowEndButtons(bool Win) {
  Node* b = (Win ? Button_NextLevel : Button_Retry).get();
  if (!b) return;
  b->setActive(true);
  punch(*b);
}

void LevelUI::Button_Restart() {
  if (GameManager* g = gm.get()) g->RestartLevel();
}

void LevelUI::ButtonNextLevel() {
  engine().subsystem<Tweens>().killAll(false);
  if (GameManager* g = gm.get()) g->LoadNextLevel();
}

void LevelUI::StartGamePointerData(PointerEventData data) {
  if (Node* n = data.selectedObject.get()) Log::log(n->name);
}

void LevelUI::ShowLevelFinishedUI(bool LevelWon, float WaitTime) {
  // The sequence sets calledGameOver before its wait, so a second result reported during the wait
  // is dropped: a loss arriving after a win cannot replace it.
  if (calledGameOver) return;
  startSequence(ShowLvlFin(LevelWon, WaitTime));
}

Sequence LevelUI::ShowLvlFin(bool LevelWon, float WaitTime) {
  engine().subsystem<Analytics>().newProgressionEvent(
      LevelWon ? ProgressionStatus::Complete : ProgressionStatus::Fail, "progression01");
  // Set before the wait because PauseMenu reads it too: from here on the level no longer counts as
  // playing, and its pause button goes away while the panels are still to come.
  calledGameOver = true;
  // Takes the usual retry button away for the length of the wait as well as any old panels.
  HideAllUI();
  co_await TeskUtilities::GetWaitTime(WaitTime);
  if (LevelWon) {
    setActive(ScreenLevelCompleted, true);
    ShowEndButtons(true);
  } else {
    ShowEndButtons(false);
    setActive(ScreenLevelFailed, true);
  }
  // Comes last, so the game manager hears of the end only after the wait, with the result already
  // on screen. Without a game manager the panels still show.
  if (GameManager* g = gm.get()) g->GameEnded();
}

void LevelUI::setActive(const Ref<Node>& node, bool active) {
  if (Node* n = node.get()) n->setActive(active);
}

void LevelUI::punch(Node& node) { engine().subsystem<Tweens>().punchScale(node, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 0.6f); }

}  // namespace ra
