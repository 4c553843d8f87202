// Pays a level's coins when it is won: as soon as the level screen's finished sequence has begun
// with the level's roster empty, a burst of coins flies from WorldPos into the wallet's counter.
// Paying then, not with the completed panel a second later, lets the coins land before a quick
// press on the next-level button kills every running tween. A level without a roster pays when
// the game manager announces the end with the completed panel showing. An upgrade's effect may
// raise Quantity when the level starts.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ra {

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
  /// Pays once per level; does nothing for a lost level.
  void PayReward();

  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

 private:
  /// Pays once; a missing wallet is an error in the log.
  void pay();

  EventConnection ended_;
  bool paid_ = false;
};

}  // namespace ra
