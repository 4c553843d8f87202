// The parts of the game that write the store, on a real store file: an engine whose store is a
// SqliteStore in a given folder, the surviving game manager with its level screen over the levels
// of fixtures/levels (one start scene, then 20 levels), and an upgrade button paid in gems whose
// level i costs i.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "economy/Meta_ItemType.h"
#include "economy/Meta_Upgrade.h"
#include "economy/Meta_UpgradeType.h"
#include "flow/GameManager.h"
#include "flow/LevelUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreSystem.h"

namespace ra::test {

using StoreState = std::map<std::string, int>;

class SaveRig {
 public:
  static constexpr int kLevels = 20;

  /// Fails (store() stays the engine's memory store) when the folder's store cannot be opened.
  SaveRig(const std::filesystem::path& folder, int upgradeLevels) {
    registerAllTypes();
    AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures/levels");
    engine_ = std::make_unique<Engine>();
    std::string warning;
    auto opened = SqliteStore::open(folder, warning);
    opened_ = bool(opened);
    if (opened) engine_->subsystem<StoreSystem>().setStore(std::move(*opened));

    Node& root = engine_->createNode("GameManager", nullptr, false);
    gm = &root.addComponent<GameManager>();
    root.addComponent<LevelUI>();
    gm->LastLevelIndex = kLevels;
    root.setActive(true);

    gems = std::make_shared<Meta_ItemType>();
    gems->ItemName = "Gems";
    reach = std::make_shared<Meta_UpgradeType>();
    reach->UpgradeName = "Reach";
    reach->CostType = gems;
    for (int i = 0; i < upgradeLevels; ++i) reach->Upgrades.push_back({i + 1, i, 0.5f, i == 0});
    Node& buttonNode = engine_->createNode("UpgradeButton", nullptr, false);
    button = &buttonNode.addComponent<Meta_Upgrade>();
    button->_UpgradeType = reach;
    buttonNode.keepAcrossLoads();  // a meta screen that stays while levels come and go
    buttonNode.setActive(true);
  }
  ~SaveRig() {
    engine_.reset();
    AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
  }
  SaveRig(const SaveRig&) = delete;
  SaveRig& operator=(const SaveRig&) = delete;

  bool opened() const { return opened_; }
  StoreSystem& store() { return engine_->subsystem<StoreSystem>(); }
  StoreState state() {
    const auto entries = store().store().list();
    return {entries.begin(), entries.end()};
  }
  void load(int index) { EXPECT_TRUE(engine_->subsystem<SceneManager>().loadSceneNow(index)); }
  /// The next-level button, through the frame whose end loads the scene.
  void nextLevel() {
    gm->LoadNextLevel();
    engine_->frame(1 / 60.0f);
  }
  void buy() { button->CheckAndUpgrade(); }

  GameManager* gm = nullptr;
  std::shared_ptr<Meta_ItemType> gems;
  std::shared_ptr<Meta_UpgradeType> reach;
  Meta_Upgrade* button = nullptr;

 private:
  std::unique_ptr<Engine> engine_;
  bool opened_ = false;
};

}  // namespace ra::test
