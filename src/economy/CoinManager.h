// The coin wallet: the count lives in the persistent store under "Coins" (0 to 99999) and is
// mirrored on the counter. Gains can be shown as a burst of pooled coin images that pop up at a
// world point and fly into the counter, which shakes as each one arrives.
#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/data/TemplateRef.h"

namespace ra {

class Canvas;
class FeedbackPlayerBase;
class Node;
class TextElement;
class UIRect;

class CoinManager : public Component {
 public:
  /// The store key of the wallet.
  static constexpr const char* kCoinsKey = "Coins";
  /// Callback type of onCoinsUpdated: no arguments, no result.
  using CoinsUpdated = std::function<void()>;
  static constexpr int kMaxCoins = 99999;

  /// The coin image, spawned from the object pool.
  TemplateRef CoinPrefab_2d;
  /// Seconds of each coin's flight to the counter.
  float moveDuration = 2;
  /// Seconds before the flights; the pop-in lasts 0.8 of it.
  float moveDelay = 1;
  /// The canvas the coins fly on.
  Ref<Canvas> coinCanvas;
  /// The counter the coins fly to.
  Ref<UIRect> coinCounter;
  /// Played on the counter when a coin arrives and when coins are deducted.
  Ref<FeedbackPlayerBase> counterShake;
  /// Shows the count.
  Ref<TextElement> coinsText;
  /// The live wallet; not cleared when a scene goes.
  static InstanceSlot<CoinManager> coinManager;
  /// Raised after every change of the count.
  static StaticEvent onCoinsUpdated;

  /// The stored count, clamped to 0..99999 (a hand-edited store never shows more); also shown.
  int CoinsCount();
  /// Adds Quantity; with a nonzero effectQuantity, after SetDelay seconds, shows that many coins
  /// flying from WorldPos first (a negative one only waits).
  void AddCoins(int Quantity, int effectQuantity, Ref<Node> WorldPos, float SetDelay);
  /// Subtracts Quantity (never below 0) and shakes the counter.
  void DeductCoins(int Quantity);
  void DebugAddCoins();
  void ClearCoins();

  void onCreate() override;

 private:
  void setCoinsCount(int64_t value);
  Sequence AddCoinsCo(int Quantity, int effectQuantity, Ref<Node> WorldPos, float SetDelay);
  void spawnCoin(Vector3 worldPos);
  void shake();
};

}  // namespace ra
