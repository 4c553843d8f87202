// End to end through the input layer: sessions of the shipped game on a fresh save folder, as
// `ropearm run` plays them, with the store edited the way `ropearm store set` edits it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/ShippedData.h"
#include "app/AutoplayBot.h"
#include "app/Cli.h"
#include "app/GameSession.h"
#include "app/StoreCommand.h"
#include "economy/LevelCoinReward.h"
#include "economy/Meta_UpgradeType.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIRect.h"
#include "rope/RopeHandLogic.h"
#include "../support/TempFolder.h"

namespace ra {
namespace {

namespace fs = std::filesystem;

class Session {
 public:
  Session(const fs::path& save, int scene, bool autoplay) {
    // A new process loads every asset afresh.
    AssetDatabase::instance().clearCaches();
    RunOptions o;
    o.scene = scene;
    o.autoplay = autoplay;
    o.seconds = 1000;
    o.seed = 5;
    o.savePath = save.string();
    o.quiet = true;
    session_ = std::make_unique<GameSession>(o);
    started_ = bool(session_->start());
  }
  bool started() const { return started_; }
  Engine& engine() { return session_->engine(); }
  AutoplayBot& bot() { return *session_->bot(); }
  double time() { return engine().time().time; }
  int activeIndex() { return engine().subsystem<SceneManager>().activeSceneIndex(); }
  int stored(const char* key, int fallback = -1) {
    return engine().subsystem<StoreSystem>().getInt(key, fallback);
  }
  Node* node(const char* path) { return engine().find(path); }
  void run(double seconds) {
    double until = time() + seconds;
    while (time() < until) session_->frame();
  }
  template <class Pred>
  bool runUntil(Pred pred, double seconds) {
    double until = time() + seconds;
    while (!pred() && time() < until) session_->frame();
    return pred();
  }
  /// Presses and releases at the centre of a UI element, a few frames apart.
  void tap(const char* path) {
    Node* n = node(path);
    ASSERT_NE(n, nullptr) << path;
    Vector2 at = n->getComponent<UIRect>()->screenRect().center();
    Input& in = engine().subsystem<InputSystem>().input();
    in.pushPointer(PointerAction::Down, at);
    run(0.1);
    in.pushPointer(PointerAction::Up, at);
    run(0.2);
  }
  std::string text(const char* path) { return node(path)->getComponent<TextElement>()->text; }

 private:
  std::unique_ptr<GameSession> session_;
  bool started_ = false;
};

struct SaveFolder {
  test::TempFolder folder;
  fs::path path = folder.path();
  explicit SaveFolder(const std::string& name) : folder("ropearm-economy-" + name) {}
  int storeCommand(std::vector<std::string> args) {
    args.push_back("--save");
    args.push_back(path.string());
    std::ostringstream out, err;
    return runStoreCommand(args, out, err);
  }
};

const char* const kUpgrades = "GameManager/StartCanvas/StartOverlay/Button_Upgrades";
const char* const kMeta = "GameManager/Meta/MetaCanvas";
const char* const kBuyReach = "GameManager/Meta/MetaCanvas/Panel/ArmReach/Buy";
const char* const kReachCost = "GameManager/Meta/MetaCanvas/Panel/ArmReach/Buy/Cost";
const char* const kReachLevel = "GameManager/Meta/MetaCanvas/Panel/ArmReach/Level";
const char* const kClose = "GameManager/Meta/MetaCanvas/Panel/Button_Close";
const char* const kMetaBackdrop = "GameManager/Meta/MetaCanvas/Panel";
const char* const kCoinCount = "GameManager/Canvas/Wallet/CoinCounter/Count";
const char* const kCoinIcon = "GameManager/Canvas/Wallet/CoinCounter/Icon";

TEST(EconomyEndToEnd, ClearingALevelPaysItsRewardOnce) {
  SaveFolder save("reward");
  Session s(save.path, 2, true);
  ASSERT_TRUE(s.started());
  EXPECT_EQ(s.text(kCoinCount), "0");
  ASSERT_TRUE(s.runUntil([&] { return s.bot().hasCleared(2); }, 60));
  // Every coin of the burst gets to the counter (it goes back to the pool just before the end of
  // its flight) before the bot's press on the next-level button, which kills every running tween
  // and would leave the coins hanging where they popped up.
  Node* canvas = s.node("GameManager/Canvas");
  const Vector3 counter = s.node(kCoinIcon)->position();
  std::map<Node*, float> nearest;  // per coin, its closest approach to the counter
  ASSERT_TRUE(s.runUntil(
      [&] {
        for (int i = 0; i < canvas->childCount(); ++i) {
          Node* coin = canvas->child(i);
          if (coin->name != "Coin" || !coin->activeSelf()) continue;
          float d = Vector3::distance(coin->position(), counter);
          auto [it, fresh] = nearest.emplace(coin, d);
          if (!fresh) it->second = std::min(it->second, d);
        }
        return s.activeIndex() == 3;
      },
      5));
  EXPECT_EQ(nearest.size(), 10u);
  for (auto [coin, d] : nearest) EXPECT_LT(d, 60) << "a coin stopped " << d << " px short of the counter";
  // Both ways of paying (the finished sequence's start, the completed panel) have passed.
  EXPECT_EQ(s.stored("Coins"), 30);
  EXPECT_EQ(s.text(kCoinCount), "30");
  s.run(0.5);  // the wallet survives the load
  EXPECT_EQ(s.text(kCoinCount), "30");
}

TEST(EconomyEndToEnd, UpgradesBoughtOnTheMetaScreenStartTheLevelAndSurviveARestart) {
  SaveFolder save("meta");
  ASSERT_EQ(save.storeCommand({"set", "Gems", "5"}), 0);
  {
    Session s(save.path, 2, false);
    ASSERT_TRUE(s.started());
    s.run(0.5);
    RopeHandLogic* arm = s.engine().findFirst<RopeHandLogic>();
    ASSERT_NE(arm, nullptr);
    const float reach = arm->MaxRhLengthAdd;
    s.tap(kUpgrades);
    EXPECT_TRUE(s.node(kMeta)->activeSelf());
    EXPECT_FALSE(GameManager::GameManagerInstance->GameStarted);
    EXPECT_EQ(s.text(kReachCost), "2");
    EXPECT_EQ(s.text(kReachLevel), "LEVEL 1 OF 4");
    s.tap(kBuyReach);
    EXPECT_EQ(s.stored("Gems"), 3);
    EXPECT_EQ(s.stored("ArmReach"), 1);
    EXPECT_EQ(s.text(kReachCost), "4");
    EXPECT_FALSE(GameManager::GameManagerInstance->GameStarted);  // presses on the screen do not start
    s.tap(kClose);
    EXPECT_FALSE(s.node(kMeta)->activeSelf());
    EXPECT_TRUE(GameManager::GameManagerInstance->GameStarted);
    EXPECT_FLOAT_EQ(arm->MaxRhLengthAdd, reach + 0.5f);
    s.run(2);
  }
  Session again(save.path, 2, false);
  ASSERT_TRUE(again.started());
  again.run(0.5);
  EXPECT_EQ(again.stored("Gems"), 3);
  EXPECT_EQ(again.stored("ArmReach"), 1);
  again.tap(kUpgrades);
  EXPECT_EQ(again.text(kReachCost), "4");  // level 2 is still bought
  EXPECT_EQ(again.text(kReachLevel), "LEVEL 2 OF 4");
  RopeHandLogic* arm = again.engine().findFirst<RopeHandLogic>();
  float reach = arm->MaxRhLengthAdd;
  again.tap(kClose);
  EXPECT_FLOAT_EQ(arm->MaxRhLengthAdd, reach + 0.5f);
}

// The same purchase through the executable's command line: `ropearm store set`, a scripted
// `ropearm run`, `ropearm store get`, and a second run that finds the level still bought.
TEST(EconomyEndToEnd, TheCommandLineBuysThroughAScriptAndARestartKeepsIt) {
  SaveFolder save("cli");
  auto cli = [](std::vector<std::string> args, std::string* out = nullptr) {
    args.insert(args.begin(), "ropearm");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream captured;
    auto* old = std::cout.rdbuf(captured.rdbuf());
    int status = runCli(static_cast<int>(argv.size()), argv.data());
    std::cout.rdbuf(old);
    if (out) *out = captured.str();
    return status;
  };
  auto dumpField = [](const fs::path& dump, const std::string& path, const std::string& type,
                      const char* field) {
    std::ifstream in(dump);
    const nlohmann::json world = nlohmann::json::parse(in);
    for (const auto& n : world.at("nodes"))
      if (n.at("path") == path)
        for (const auto& c : n.at("components"))
          if (c.at("type") == type) return c.at("fields").at(field);
    return nlohmann::json();
  };
  std::map<const char*, Vector2> at;  // where the buttons are on the default screen
  {
    SaveFolder scratch("cli-layout");
    Session layout(scratch.path, 2, false);
    ASSERT_TRUE(layout.started());
    at[kUpgrades] = layout.node(kUpgrades)->getComponent<UIRect>()->screenRect().center();
    layout.tap(kUpgrades);  // the meta screen lays out its buttons once shown
    for (const char* b : {kBuyReach, kClose})
      at[b] = layout.node(b)->getComponent<UIRect>()->screenRect().center();
  }
  auto press = [&](double t, const char* b) {
    return nlohmann::json::array({{{"t", t}, {"pointer", "down"}, {"x", at[b].x}, {"y", at[b].y}},
                                  {{"t", t + 0.1}, {"pointer", "up"}, {"x", at[b].x}, {"y", at[b].y}}});
  };
  auto script = [&](const char* name, std::vector<std::pair<double, const char*>> presses) {
    nlohmann::json events = nlohmann::json::array();
    for (auto [t, b] : presses)
      for (const auto& e : press(t, b)) events.push_back(e);
    fs::path file = save.path.parent_path() / (save.path.filename().string() + name);
    std::ofstream(file) << events.dump();
    return file;
  };
  const std::string dir = save.path.string();
  const fs::path buy = script("-buy.json", {{0.5, kUpgrades}, {1.0, kBuyReach}, {1.5, kClose}});
  const fs::path look = script("-look.json", {{0.5, kUpgrades}});
  const fs::path dump = save.path.parent_path() / (save.path.filename().string() + "-dump.json");
  const std::vector<std::string> run = {"run",     "--headless", "--scene",     "2",      "--seed",
                                        "1",       "--seconds",  "2.5",         "--save", dir,
                                        "--quiet", "--dump",     dump.string(), "--input"};

  ASSERT_EQ(cli({"store", "set", "Gems", "5", "--save", dir}), 0);
  auto withScript = [&](const fs::path& f) {
    auto args = run;
    args.push_back(f.string());
    return args;
  };
  ASSERT_EQ(cli(withScript(buy)), 0);
  std::string gems, reach;
  ASSERT_EQ(cli({"store", "get", "Gems", "--save", dir}, &gems), 0);
  ASSERT_EQ(cli({"store", "get", "ArmReach", "--save", dir}, &reach), 0);
  EXPECT_EQ(gems, "3\n");
  EXPECT_EQ(reach, "1\n");
  EXPECT_EQ(dumpField(dump, "GameManager", "GameManager", "GameStarted"), true);
  const float boughtReach =
      dumpField(dump, "Level/Player/Arm", "RopeHandLogic", "MaxRhLengthAdd").get<float>();

  // A new process: the bought level is still bought, shown and applied.
  ASSERT_EQ(cli(withScript(look)), 0);
  EXPECT_EQ(dumpField(dump, kReachCost, "TextElement", "text"), "4");
  EXPECT_EQ(dumpField(dump, kReachLevel, "TextElement", "text"), "LEVEL 2 OF 4");
  EXPECT_EQ(dumpField(dump, "GameManager", "GameManager", "GameStarted"), false);
  ASSERT_EQ(cli(withScript(buy)), 0);  // buys level 3 (cost 4) with too few gems: nothing changes
  ASSERT_EQ(cli({"store", "get", "Gems", "--save", dir}, &gems), 0);
  EXPECT_EQ(gems, "3\n");
  EXPECT_FLOAT_EQ(dumpField(dump, "Level/Player/Arm", "RopeHandLogic", "MaxRhLengthAdd").get<float>(),
                  boughtReach);
  for (const fs::path& f : {buy, look, dump}) fs::remove(f);
}

// A press on a button of the start overlay or the meta screen, or on the meta screen's backdrop,
// is the screen's: the arm stays at its rest length, while a press on the open level stretches it.
TEST(EconomyEndToEnd, PressesOnButtonsDoNotStretchTheArm) {
  SaveFolder save("buttons");
  ASSERT_EQ(save.storeCommand({"set", "Gems", "5"}), 0);
  Session s(save.path, 2, false);
  ASSERT_TRUE(s.started());
  s.run(1);
  RopeHandLogic* arm = s.engine().findFirst<RopeHandLogic>();
  ASSERT_NE(arm, nullptr);
  Input& in = s.engine().subsystem<InputSystem>().input();
  struct Case {
    const char* button;  // null: the middle of the screen, off every button
    bool stretches;
  };
  const Case cases[] = {
      {kUpgrades, false}, {kBuyReach, false}, {kMetaBackdrop, false}, {kClose, false}, {nullptr, true}};
  for (const Case& c : cases) {
    Vector2 at =
        c.button ? s.node(c.button)->getComponent<UIRect>()->screenRect().center() : Vector2{540, 1100};
    in.pushPointer(PointerAction::Down, at);
    s.run(0.3);
    EXPECT_EQ(arm->currentRHLength > arm->MinRhLength + 0.05f, c.stretches)
        << (c.button ? c.button : "open level");
    in.pushPointer(PointerAction::Up, at);
    s.run(1.5);  // the arm is back at rest
  }
  EXPECT_EQ(s.stored("ArmReach"), 1);  // the presses still reached the buttons
  EXPECT_TRUE(GameManager::GameManagerInstance->GameStarted);
}

// The bot plays every level with the longest reach and the biggest coin bonus bought.
class UpgradedLevelPlay : public ::testing::TestWithParam<int> {};

TEST_P(UpgradedLevelPlay, BotClearsTheLevelWithEveryUpgrade) {
  const int index = GetParam();
  SaveFolder save("upgraded" + std::to_string(index));
  ASSERT_EQ(save.storeCommand({"set", "ArmReach", "3"}), 0);
  ASSERT_EQ(save.storeCommand({"set", "CoinBonus", "3"}), 0);
  Session s(save.path, index, true);
  ASSERT_TRUE(s.started());
  LevelCoinReward* reward = s.engine().findFirst<LevelCoinReward>();
  ASSERT_NE(reward, nullptr) << "level " << index << " pays no coins";
  const int quantity = reward->Quantity;
  RopeHandLogic* arm = s.engine().findFirst<RopeHandLogic>();
  ASSERT_NE(arm, nullptr);
  const float reach = arm->MaxRhLengthAdd;
  ASSERT_TRUE(s.runUntil([&] { return GameManager::GameManagerInstance->GameStarted; }, 5));
  EXPECT_FLOAT_EQ(arm->MaxRhLengthAdd, reach + 1.5f);  // the last reach level, not the base
  ASSERT_TRUE(s.runUntil([&] { return s.bot().hasCleared(index); }, 60)) << "level " << index;
  // Until the bot leaves for the next level (the coins land before its button shows), which a
  // quick bot may clear too within a few seconds.
  s.runUntil([&] { return s.activeIndex() != index; }, 4);
  EXPECT_EQ(s.stored("Coins"), quantity + 50);  // the level's coins and the last bonus level
}

// Build indices 1 to LastLevelIndex, read from the shipped data.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, UpgradedLevelPlay,
                         ::testing::Range(1, test::shippedLastLevelIndex() + 1),
                         [](const auto& test) { return "BuildIndex" + std::to_string(test.param); });

}  // namespace
}  // namespace ra
