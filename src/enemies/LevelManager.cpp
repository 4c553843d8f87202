#include "enemies/LevelManager.h"

#include "enemies/Tesk_FaceController.h"
#include "flow/LevelUI.h"
#include "platform/core/Log.h"

namespace ra {

namespace {
/// Seconds between the last death and the completed panel.
constexpr float kFinishedPanelDelay = 1;
}  // namespace

void LevelManager::onCreate() {
  if (pe) return;
  pe = node().getComponentInChildren<RopeHandStopper>();
}

void LevelManager::onLevelEnded() {
  // A level already lost stays lost: the last enemy dying during the failed panel's wait is no win.
  if (failed_) return;
  ended_ = true;
  Log::log("onLevelEnded");
  if (pe) pe->DisableRopeHand();
  for (const Ref<Node>& n : hideWhenFinished)
    if (n) n->setActive(false);
  if (LevelUI* ui = LevelUI::ui.get(engine())) ui->ShowLevelFinishedUI(true, kFinishedPanelDelay);
}

void LevelManager::onLevelFailed() {
  if (failed_ || ended_) return;
  failed_ = true;
  Log::log("onLevelFailed");
  if (pe)
    if (auto* face = pe->node().getComponentInChildren<Tesk_FaceController>()) face->SetState(FaceExpressions::Sad);
  for (const Ref<Node>& n : hideWhenFinished)
    if (n) n->setActive(false);
  if (LevelUI* ui = LevelUI::ui.get(engine())) ui->ShowLevelFinishedUI(false, kFinishedPanelDelay);
}

}  // namespace ra
