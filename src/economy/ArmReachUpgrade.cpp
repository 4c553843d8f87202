/*
 * While enabled, waits for the game-started event and adds the reached level's Reward to the arm
 * it finds in the engine.
 */
#include "economy/ArmReachUpgrade.h"

#include "economy/Meta_UpgradeType.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "rope/RopeHandLogic.h"

namespace ra {

void ArmReachUpgrade::onCreate() {
  if (upgrade) upgrade->ensureLoaded(engine());
}

void ArmReachUpgrade::onEnable() {
  started_ = EventConnection(GameManager::onGameStartedEvent, [this] { ApplyToArm(); });
}

void ArmReachUpgrade::onDisable() { started_.disconnect(); }

void ArmReachUpgrade::ApplyToArm() {
  RopeHandLogic* arm = engine().findFirst<RopeHandLogic>();
  if (!upgrade || !arm || applied_.get() == arm) return;
  upgrade->ensureLoaded(engine());
  // Remembering the arm before the add makes a repeated start event return early instead of adding
  // Reward twice.
  applied_ = arm;
  arm->MaxRhLengthAdd += upgrade->reachedUpgradeInfo().Reward;
}

}  // namespace ra
