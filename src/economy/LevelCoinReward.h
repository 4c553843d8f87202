// Pays a level's coins when it is won: when the game manager announces the end of the finished
// sequence with the completed panel showing, a burst of coins flies from WorldPos into the
// wallet's counter. An optional upgrade adds its current level's Reward to the payment.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ra {

class Meta_UpgradeType;
class Node;

class LevelCoinReward : public Component {
 public:
  /// Coins the level pays.
  int Quantity = 50;
  /// Coin images shown flying.
  int effectQuantity = 10;
  /// Seconds before the coins pop up.
  float SetDelay = 0.2f;
  /// Where the coins start (the player, say).
  Ref<Node> WorldPos;
  /// Adds its current level's Reward to Quantity; may be absent.
  std::shared_ptr<Meta_UpgradeType> bonusUpgrade;

  /// Quantity plus the bonus upgrade's Reward.
  int payment() const;
  /// Pays once per level; does nothing for a lost level.
  void PayReward();

  void onEnable() override;
  void onDisable() override;

 private:
  EventConnection ended_;
  bool paid_ = false;
};

}  // namespace ra
