/*
 * Two routes lead to pay(): the per-frame check and the game-ended event, and paid_ lets only the
 * first one through. Both ask the live LevelUI for the outcome, so without a level screen nothing
 * is paid.
 */
#include "economy/LevelCoinReward.h"

#include <cmath>

#include "economy/CoinManager.h"
#include "economy/EconomyStore.h"
#include "economy/Meta_UpgradeType.h"
#include "enemies/EnemiesHolder.h"
#include "flow/GameManager.h"
#include "flow/LevelUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace ra {

void LevelCoinReward::onEnable() {
  ended_ = EventConnection(GameManager::onGameEnded, [this] { PayReward(); });
}

void LevelCoinReward::onDisable() { ended_.disconnect(); }

// The sum is taken in 64 bits and saturated, so a huge Reward cannot wrap. llround rounds halves
// away from zero: Quantity 50 with a Reward of 12.5 pays 63.
int LevelCoinReward::payment() const {
  if (!bonusUpgrade) return Quantity;
  bonusUpgrade->ensureLoaded(engine());
  return saturatedInt(int64_t{Quantity} + std::llround(bonusUpgrade->reachedUpgradeInfo().Reward));
}

void LevelCoinReward::onFrame() {
  LevelUI* screen = LevelUI::ui.get(engine());
  if (paid_ || !screen || !screen->calledGameOver) return;
  // Looked up only once the finished sequence has begun, which spares earlier frames the search.
  EnemiesHolder* roster = engine().findFirst<EnemiesHolder>();
  if (roster && roster->AliveEnemyBrains.empty()) pay();
}

void LevelCoinReward::PayReward() {
  LevelUI* screen = LevelUI::ui.get(engine());
  bool won = screen && screen->ScreenLevelCompleted && screen->ScreenLevelCompleted->activeSelf();
  if (!paid_ && won) pay();
}

void LevelCoinReward::pay() {
  paid_ = true;  // also without a wallet: the error is logged once, not every frame
  CoinManager* wallet = CoinManager::coinManager.get(engine());
  if (!wallet) {
    Log::error("LevelCoinReward on \"" + node().path() + "\" found no live CoinManager");
    return;
  }
  wallet->AddCoins(payment(), effectQuantity, WorldPos ? WorldPos : Ref<Node>(&node()), SetDelay);
}

}  // namespace ra
