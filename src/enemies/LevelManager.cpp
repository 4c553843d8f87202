#include "enemies/LevelManager.h"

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
  Log::log("onLevelEnded");
  if (pe) pe->DisableRopeHand();
  for (const Ref<Node>& n : hideWhenFinished)
    if (n) n->setActive(false);
  if (LevelUI* ui = LevelUI::ui.get(engine())) ui->ShowLevelFinishedUI(true, kFinishedPanelDelay);
}

}  // namespace ra
