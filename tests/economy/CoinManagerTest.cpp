#include <algorithm>

#include "EconomyFixture.h"
#include "economy/CoinManager.h"
#include "platform/core/Random.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/pool/ObjectPool.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIRect.h"

namespace ra::test {
namespace {

/// A feedback player that records when it was played.
class ShakeRecorder : public FeedbackPlayerBase {
 public:
  using FeedbackPlayerBase::Play;
  void Play(Vector3, float) override { at.push_back(time().time); }
  void Stop() override {}
  void Initialization() override {}
  std::vector<double> at;
};

class CoinManagerTest : public EconomyFixture {
 protected:
  /// A wallet on a HUD canvas with its counter at the top left; not active until created.
  CoinManager& wallet() {
    Node& hud = engine->createNode("HUD", nullptr, false);
    auto& canvas = hud.addComponent<Canvas>();
    Node& counter = hud.createChild("Counter");
    auto& rect = counter.addComponent<UIRect>();
    rect.setSize({200, 100});
    rect.setAnchoredPosition({-400, 800});
    auto& w = hud.addComponent<CoinManager>();
    w.CoinPrefab_2d = TemplateRef("templates/coin.json");
    w.coinCanvas = &canvas;
    w.coinCounter = &rect;
    w.coinsText = &counter.addComponent<TextElement>();
    shake = &counter.addComponent<ShakeRecorder>();
    w.counterShake = shake;
    return w;
  }
  static void create(CoinManager& w) { w.node().setActive(true); }
  std::string shown(CoinManager& w) { return w.coinsText->text; }
  /// Coin instances out of the pool now.
  int coinsOut() {
    int n = 0;
    Node* hud = engine->find("HUD");
    for (int i = 0; i < hud->childCount(); ++i)
      if (hud->child(i)->name == "Coin" && hud->child(i)->activeSelf()) ++n;
    return n;
  }
  ShakeRecorder* shake = nullptr;
};

TEST_F(CoinManagerTest, ANewWalletShowsAndStoresTheClampedCount) {
  struct Case {
    bool stored;
    int value;
    int shownAfter;
  };
  // A fresh install, a normal count, and counts edited by hand outside 0..99999.
  const Case cases[] = {{false, 0, 0}, {true, 1234, 1234}, {true, 250000, 99999}, {true, -40, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    if (c.stored) {
      store().setInt("Coins", c.value);
    } else {
      store().deleteKey("Coins");
    }
    CoinManager& w = wallet();
    EventCounter updated(CoinManager::onCoinsUpdated);
    create(w);
    EXPECT_EQ(updated.count, 1);
    EXPECT_EQ(CoinManager::coinManager.get(), &w);
    EXPECT_EQ(store().getInt("Coins", -1), c.shownAfter);
    EXPECT_EQ(shown(w), std::to_string(c.shownAfter));
    EXPECT_EQ(w.CoinsCount(), c.shownAfter);
    engine->find("HUD")->destroy();
    frames(1);
  }
}

TEST_F(CoinManagerTest, ChangesClampToTheRangeAndRaiseOnceEach) {
  CoinManager& w = wallet();
  create(w);
  EventCounter updated(CoinManager::onCoinsUpdated);
  store().setInt("Coins", 99999);
  w.AddCoins(20, 0, {}, 0);
  EXPECT_EQ(store().getInt("Coins"), 99999);
  EXPECT_EQ(shown(w), "99999");
  w.ClearCoins();
  w.AddCoins(20, 0, {}, 0);
  w.DeductCoins(50);  // more than there is
  EXPECT_EQ(shown(w), "0");
  EXPECT_EQ(shake->at.size(), 1u);
  w.DebugAddCoins();
  EXPECT_EQ(store().getInt("Coins"), 10000);
  w.AddCoins(std::numeric_limits<int>::max(), 0, {}, 0);
  EXPECT_EQ(store().getInt("Coins"), 99999);
  w.DeductCoins(std::numeric_limits<int>::min());  // a subtraction that would wrap
  EXPECT_EQ(store().getInt("Coins"), 99999);
  EXPECT_EQ(updated.count, 7);
}

TEST_F(CoinManagerTest, AFlightOfCoinsPaysOnceAfterTheLastCoinAndShakesPerCoin) {
  Random::initState(3);
  CoinManager& w = wallet();
  create(w);
  Node& from = engine->createNode("Player");
  EventCounter updated(CoinManager::onCoinsUpdated);
  double start = engine->time().time;
  w.AddCoins(100, 10, &from, 0.5f);
  std::vector<double> spawned;  // time each coin first showed
  int paidAtCoins = -1;
  while (engine->time().time - start < 0.45) frames(1);
  EXPECT_EQ(coinsOut(), 0);  // nothing during the delay
  for (int f = 0; f < 40; ++f) {
    int before = coinsOut();
    frames(1);
    for (int i = before; i < coinsOut(); ++i) spawned.push_back(engine->time().time);
    if (paidAtCoins < 0 && updated.count > 0) paidAtCoins = coinsOut();
  }
  ASSERT_EQ(spawned.size(), 10u);
  EXPECT_LE(spawned.back() - spawned.front(), 10 * kFrame + 1e-6);  // within ten frames
  EXPECT_EQ(updated.count, 1);
  EXPECT_EQ(paidAtCoins, 10);  // the count changed once the tenth coin was out
  EXPECT_EQ(store().getInt("Coins"), 100);
  while (engine->time().time - start < 5) frames(1);
  ASSERT_EQ(shake->at.size(), 10u);
  // Each coin lands 3.1 to 3.2 s after it appeared; they come back to the pool by then.
  std::sort(shake->at.begin(), shake->at.end());
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_GE(shake->at[i] - spawned[i], 3.1 - 2 * kFrame) << i;
    EXPECT_LE(shake->at[i] - spawned[i], 3.2 + 2 * kFrame) << i;
  }
  EXPECT_EQ(coinsOut(), 0);
}

TEST_F(CoinManagerTest, ANegativeEffectQuantityOnlyWaitsThenPays) {
  CoinManager& w = wallet();
  create(w);
  w.AddCoins(30, -3, {}, 0.5f);
  frames(20);
  EXPECT_EQ(store().getInt("Coins"), 0);
  frames(20);
  EXPECT_EQ(store().getInt("Coins"), 30);
  EXPECT_EQ(engine->subsystem<ObjectPool>().instanceCount(), 0u);
}

// The store and the event take a burst's gain at once, but the counter counts it up as the coins
// land: each landing shows its share, the last one the whole count, and a flight cut short (its
// tweens killed, as the next-level button does) still ends showing the stored count.
struct CountUpCase {
  const char* name;
  int stored, quantity, coins;
  bool killTweens;
};

class CounterCountsUp : public CoinManagerTest, public ::testing::WithParamInterface<CountUpCase> {};

TEST_P(CounterCountsUp, TheCounterCountsUpAsTheCoinsLand) {
  const CountUpCase& c = GetParam();
  Random::initState(5);
  store().setInt("Coins", c.stored);
  CoinManager& w = wallet();
  create(w);
  Node& from = engine->createNode("Player");
  const int total = std::min(c.stored + c.quantity, CoinManager::kMaxCoins);
  w.AddCoins(c.quantity, c.coins, &from, 0);
  frames(int(c.coins) + 2);  // every coin is out, the gain stored
  EXPECT_EQ(store().getInt("Coins"), total) << c.name;
  EXPECT_EQ(shown(w), std::to_string(c.stored)) << c.name << ": nothing has landed yet";
  if (c.killTweens) engine->subsystem<Tweens>().killAll();
  // The counter's rise in each frame, against the coins that landed in it.
  const int share = (total - c.stored + c.coins - 1) / c.coins;
  int last = c.stored, landings = 0, shownAtLastLanding = -1;
  while (engine->time().time < 6) {
    const size_t shakes = shake->at.size();
    frames(1);
    const int now = std::stoi(shown(w));
    const int landed = int(shake->at.size() - shakes);
    EXPECT_GE(now, last) << c.name << ": the counter went back";
    if (!c.killTweens) {
      EXPECT_LE(now - last, share * landed) << c.name << ": more than the coins that landed carry";
    }
    if (landed > 0) shownAtLastLanding = now;
    landings += landed;
    last = now;
  }
  EXPECT_EQ(shown(w), std::to_string(total)) << c.name;
  if (c.killTweens) {
    EXPECT_EQ(landings, 0) << c.name;
    return;
  }
  EXPECT_EQ(landings, c.coins) << c.name;
  EXPECT_EQ(shownAtLastLanding, total) << c.name << ": the last coin shows the whole count";
}

INSTANTIATE_TEST_SUITE_P(Cases, CounterCountsUp,
                         ::testing::Values(CountUpCase{"TenCoinsOfTen", 0, 100, 10, false},
                                           CountUpCase{"UnevenShares", 40, 7, 3, false},
                                           CountUpCase{"MoreCoinsThanGain", 0, 5, 8, false},
                                           CountUpCase{"UpToTheCap", 99990, 100, 10, false},
                                           CountUpCase{"FlightCutShort", 10, 50, 5, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace ra::test
