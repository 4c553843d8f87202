/*
 * Keeps the balance in the store and derives the counter text from it as the stored count less
 * unshown_. Changes go through setCoinsCount, which clamps, stores, redraws and then raises the
 * event. A burst runs as a sequence: it spawns the coins, books the gain in the store, and holds
 * the same amount back in unshown_. Landing tweens then hand that amount back through land and
 * release, and a last release in the sequence covers coins that never landed. The epoch ties a
 * flight to the run of the wallet that started it.
 */
#include "economy/CoinManager.h"

#include <algorithm>
#include <string>

#include "debug/CanvasPositionExtensions.h"
#include "debug/TeskUtilities.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/pool/ObjectPool.h"
#include "platform/store/StoreSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIRect.h"

namespace ra {

InstanceSlot<CoinManager> CoinManager::coinManager;
StaticEvent CoinManager::onCoinsUpdated;

namespace {
const char* const kCoins = CoinManager::kCoinsKey;

// Takes 64 bits so that callers can add or subtract two ints first and clamp the true result.
int clampCoins(int64_t value) { return int(std::clamp<int64_t>(value, 0, CoinManager::kMaxCoins)); }

/// True for a node of a copy that a surviving game manager removes at its creation.
bool goingAway(const Node& n) {
  // The walk includes the ancestors because the destroy mark may sit on a parent instead of the
  // wallet's own node.
  for (const Node* p = &n; p; p = p->parent())
    if (p->destroyQueued()) return true;
  return false;
}
}  // namespace

void CoinManager::onCreate() {
  // Without this return a copy about to be destroyed would take over the static coinManager slot.
  if (goingAway(node())) return;
  coinManager = this;
  setCoinsCount(engine().subsystem<StoreSystem>().getInt(kCoins, 0));
}

void CoinManager::onDisable() {
  // The new epoch must come with the reset of unshown_: a late landing from an old flight would
  // otherwise subtract from the fresh zero and push the counter above the stored count.
  ++epoch_;
  unshown_ = 0;
  showCount(clampCoins(engine().subsystem<StoreSystem>().getInt(kCoins, 0)));
}

int CoinManager::CoinsCount() {
  int count = clampCoins(engine().subsystem<StoreSystem>().getInt(kCoins, 0));
  showCount(count);
  return count;
}

// The store is written before the event is raised, so a listener that reads CoinsCount gets the
// new balance.
void CoinManager::setCoinsCount(int64_t value) {
  int count = clampCoins(value);
  engine().subsystem<StoreSystem>().setInt(kCoins, count);
  showCount(count);
  onCoinsUpdated.raise();
}

// With 150 stored and 30 still in flight the counter reads 120.
void CoinManager::showCount(int stored) {
  if (TextElement* text = coinsText.get())
    text->text = std::to_string(clampCoins(int64_t{stored} - unshown_));
}

void CoinManager::AddCoins(int Quantity, int effectQuantity, Ref<Node> WorldPos, float SetDelay) {
  if (effectQuantity == 0) {
    setCoinsCount(int64_t{CoinsCount()} + Quantity);
    return;
  }
  startSequence(AddCoinsCo(Quantity, effectQuantity, std::move(WorldPos), SetDelay));
}

Sequence CoinManager::AddCoinsCo(int Quantity, int effectQuantity, Ref<Node> WorldPos, float SetDelay) {
  co_await TeskUtilities::GetWaitTime(SetDelay);
  auto flight = std::make_shared<Flight>();
  flight->epoch = epoch_;
  for (int i = 0; i < effectQuantity; ++i) {
    // About half the coins wait for the next frame, so a burst spreads over a few frames.
    if (Random::value() * 100 <= 50) co_await TeskUtilities::GetWaitTime(0.005f);
    Node* from = WorldPos.get();
    spawnCoin(from ? from->position() : Vector3{}, flight);
  }
  // The balance is read after the waits above, so coins gained or spent during the burst are not
  // overwritten.
  const int before = CoinsCount();
  // What the clamp lets through flies with the coins still in the air (none: shown at once).
  if (flight->coins > 0) {
    // With 99990 stored and Quantity 50 the clamp lets 9 through, so the coins carry 9. unshown_
    // grows before the store is written, which keeps the counter at the old number until a coin
    // lands.
    flight->unshown = int64_t{clampCoins(int64_t{before} + Quantity)} - before;
    unshown_ += flight->unshown;
  }
  setCoinsCount(int64_t{before} + Quantity);
  if (flight->unshown == 0) co_return;
  // Coins whose flight was cut short (tweens killed by a level change) leave no part unshown.
  co_await TeskUtilities::GetWaitTime(moveDelay + moveDuration + 0.3f);
  // Releases what the landed coins left over; after a full landing that is 0 and release returns
  // at once.
  release(*flight, flight->unshown);
}

void CoinManager::land(Flight& flight) {
  if (flight.coins <= 0) return;
  // Integer division rounds down and the last coin takes the rest: 10 over three coins lands as 3,
  // 3 and 4.
  int64_t share = flight.coins == 1 ? flight.unshown : flight.unshown / flight.coins;
  --flight.coins;
  release(flight, share);
}

void CoinManager::release(Flight& flight, int64_t amount) {
  if (amount == 0 || flight.epoch != epoch_) return;
  flight.unshown -= amount;
  unshown_ -= amount;
  showCount(clampCoins(engine().subsystem<StoreSystem>().getInt(kCoins, 0)));
}

void CoinManager::spawnCoin(Vector3 worldPos, const std::shared_ptr<Flight>& flight) {
  Canvas* canvas = coinCanvas.get();
  if (!canvas || CoinPrefab_2d.empty()) {
    Log::error("CoinManager on \"" + node().path() + "\" needs CoinPrefab_2d and coinCanvas");
    return;
  }
  ObjectPool& pool = engine().subsystem<ObjectPool>();
  Node* coin = pool.spawn(PoolTemplate(CoinPrefab_2d), nullptr, false);
  if (!coin) return;
  coin->setParent(&canvas->node(), true);
  coin->setLocalScale({0, 0, 0});
  float r = Random::value();
  Vector3 offset = TeskUtilities::RandBetween2Vectors(Vector3{r, r, r});
  Vector3 onCanvas = CanvasPositionExtensions::WorldToCanvasPosition(*canvas, worldPos + offset);
  if (UIRect* rect = coin->getComponent<UIRect>()) rect->setAnchoredPosition(onCanvas.xy());
  Tweens& tweens = engine().subsystem<Tweens>();
  tweens.scale(*coin, {1, 1, 1}, moveDelay * 0.8f).setEase(Ease::OutBack);
  tweens.rotate(*coin, {0, 0, float(Random::range(0, 360))}, 0.2f);
  if (UIRect* counter = coinCounter.get()) {
    Ref<CoinManager> self(this);
    // Counted here, past the early returns, so a coin that could not be spawned or has no counter
    // to fly to gets no share. If none is counted, the gain shows at once.
    ++flight->coins;
    tweens.move(*coin, counter->node().position(), moveDuration)
        .setEase(Ease::OutSine)
        .setDelay(moveDelay + Random::range(0.1f, 0.2f))
        .onComplete([self, flight] {
          if (CoinManager* wallet = self.get()) {
            wallet->shake();
            wallet->land(*flight);
          }
        });
  }
  pool.despawn(*coin, moveDelay + moveDuration + 0.1f);
}

void CoinManager::DeductCoins(int Quantity) {
  // Widened before subtracting, so the int range cannot overflow; 30 coins less 50 stores 0.
  setCoinsCount(int64_t{CoinsCount()} - Quantity);
  shake();
}

void CoinManager::DebugAddCoins() { setCoinsCount(int64_t{CoinsCount()} + 10000); }

void CoinManager::ClearCoins() { setCoinsCount(0); }

void CoinManager::shake() {
  if (FeedbackPlayerBase* player = counterShake.get()) player->Play();
}

}  // namespace ra
