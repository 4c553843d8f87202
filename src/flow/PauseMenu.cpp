/*
 * Connects the pause controls to GameSpeed, which holds the paused state; no flag is kept here.
 * Pause() and Resume() act at once, and onFrame() then keeps panel and button in line with
 * paused() and playing().
 */
#include "flow/PauseMenu.h"

#include "flow/GameManager.h"
#include "flow/GameSpeed.h"
#include "flow/LevelUI.h"
#include "flow/SettingsPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace ra {

bool PauseMenu::playing() const {
  const LevelUI* ui = LevelUI::ui.get(engine());
  return ui && ui->gameStarted() && !ui->calledGameOver;
}

bool PauseMenu::paused() const {
  const GameSpeed* speed = GameSpeed::gs.get(engine());
  return speed && speed->paused();
}

void PauseMenu::Pause() {
  GameSpeed* speed = GameSpeed::gs.get(engine());
  // Checked before anything is shown, so the panel cannot open while time runs on.
  if (!speed || !playing()) return;
  speed->SetPaused(true);
  if (Node* p = Panel.get()) p->setActive(true);
  if (Node* b = PauseButton.get()) b->setActive(false);
}

void PauseMenu::Resume() {
  if (GameSpeed* speed = GameSpeed::gs.get(engine())) speed->SetPaused(false);
  // The pause button is left to onFrame(), which shows it only if the level is still in play.
  if (Node* p = Panel.get()) p->setActive(false);
}

void PauseMenu::Retry() {
  // Lifts the pause before the restart, so the panel is closed and the pause hold is gone when the
  // game manager acts.
  Resume();
  if (GameManager* gm = GameManager::GameManagerInstance.get(engine())) gm->RestartLevel();
}

void PauseMenu::OpenSettings() {
  if (SettingsPanel* s = Settings.get()) s->OpenSettings();
}

void PauseMenu::onFrame() {
  // A scene load ends the pause without a press: the panel follows the game speed.
  if (Node* p = Panel.get(); p && p->activeSelf() && !paused()) p->setActive(false);
  if (Node* b = PauseButton.get()) {
    const bool show = playing() && !paused();
    if (b->activeSelf() != show) b->setActive(show);
  }
}

}  // namespace ra
