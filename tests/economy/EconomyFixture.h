// An engine with every game type registered, tests/economy/fixtures as its asset root and the
// in-memory store, plus small builders for item and upgrade types.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "economy/Meta_ItemType.h"
#include "economy/Meta_UpgradeType.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/data/AssetDatabase.h"
#include "platform/store/StoreSystem.h"

namespace ra::test {

constexpr float kFrame = 1 / 60.0f;

class EconomyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllTypes();
    AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
    engine = std::make_unique<Engine>();
  }
  void TearDown() override {
    engine.reset();
    AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
  }

  StoreSystem& store() { return engine->subsystem<StoreSystem>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(kFrame);
  }

  static std::shared_ptr<Meta_ItemType> itemType(std::string name) {
    auto t = std::make_shared<Meta_ItemType>();
    t->ItemName = std::move(name);
    return t;
  }
  /// An upgrade paid in cost with one entry per {cost, unlocked}; levels are numbered 1, 2, ...
  static std::shared_ptr<Meta_UpgradeType> upgradeType(std::shared_ptr<Meta_ItemType> cost,
                                                       std::vector<std::pair<int, bool>> levels,
                                                       std::string name = "Reach") {
    auto t = std::make_shared<Meta_UpgradeType>();
    t->UpgradeName = std::move(name);
    t->CostType = std::move(cost);
    int number = 1;
    for (auto [price, unlocked] : levels)
      t->Upgrades.push_back({number++, price, float(number) / 2, unlocked});
    return t;
  }

  std::unique_ptr<Engine> engine;
};

/// Counts raises of a static event while alive.
struct EventCounter {
  explicit EventCounter(StaticEvent& e) : connection(e, [this] { ++count; }) {}
  int count = 0;
  EventConnection connection;
};

}  // namespace ra::test
