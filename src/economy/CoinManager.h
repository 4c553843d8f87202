// The coin wallet: the count lives in the persistent store under "Coins" (0 to 99999) and is
// mirrored on the counter. Gains can be shown as a burst of pooled coin images that pop up at a
// world point and fly into the counter, which shakes as each one arrives. The store and the event
// take a burst's gain at once; the counter counts it up coin by coin as they land.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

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
  /// Callback type of onCoinsUpdated: no arguments, no result.
  using CoinsUpdated = std::function<void()>;
  static constexpr int kMaxCoins = 99999;
  /// The store key of the count.
  static constexpr const char* kCoinsKey = "Coins";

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
  /// Flights cut short with the wallet's sequences: the counter shows the whole count.
  void onDisable() override;

 private:
  /// The coins of one burst still flying and the part of its gain they carry to the counter.
  struct Flight {
    int coins = 0;
    int64_t unshown = 0;
    uint32_t epoch = 0;
  };
  void setCoinsCount(int64_t value);
  /// Writes the stored count less what is still flying into coinsText.
  void showCount(int stored);
  Sequence AddCoinsCo(int Quantity, int effectQuantity, Ref<Node> WorldPos, float SetDelay);
  void spawnCoin(Vector3 worldPos, const std::shared_ptr<Flight>& flight);
  /// One coin of the flight has landed: its share of the gain appears on the counter.
  void land(Flight& flight);
  void release(Flight& flight, int64_t amount);
  void shake();

  int64_t unshown_ = 0;  // stored, not yet shown: carried by coins in flight
  uint32_t epoch_ = 0;   // moves on when the flights are dropped
};

}  // namespace ra
