#include "EconomyFixture.h"
#include "economy/Meta_Upgrade.h"
#include "economy/Meta_UpgradeSystem.h"
#include "economy/Meta_UpgradesCollection.h"
#include "platform/data/LoadContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "../support/Contrast.h"

namespace ra::test {
namespace {

class UpgradesTest : public EconomyFixture {
 protected:
  Meta_Upgrade& button(std::shared_ptr<Meta_UpgradeType> type) {
    Node& n = engine->createNode("UpgradeButton", nullptr, false);
    auto& b = n.addComponent<Meta_Upgrade>();
    b.level_text = &n.createChild("Level").addComponent<TextElement>();
    b.effect_text = &n.createChild("Effect").addComponent<TextElement>();
    b.effectSuffix = " REACH";
    Node& buy = n.createChild("Buy");
    b.buy_image = &buy.addComponent<Image>();
    b.cost_icon = &buy.createChild("Icon");
    b.Cost_text = &buy.createChild("Cost").addComponent<TextElement>();
    b._UpgradeType = std::move(type);
    n.setActive(true);
    return b;
  }
  static std::pair<std::string, std::string> shown(const Meta_Upgrade& b) {
    return {b.Cost_text->text, b.level_text->text};
  }
};

TEST_F(UpgradesTest, BuyingLevelsInOrderUntilTheItemsRunOut) {
  auto gems = itemType("Gems");
  store().setInt("Gems", 12);
  auto type = upgradeType(gems, {{0, true}, {10, false}, {25, false}});
  type->UpgradesCollection = std::make_shared<Meta_UpgradesCollection>();
  auto& b = button(type);
  EXPECT_EQ(shown(b), std::make_pair(std::string("10"), std::string("LEVEL 1 OF 3")));
  EventCounter upgraded(Meta_UpgradesCollection::onUpgradeHappened);
  LogCapture log;
  b.CheckAndUpgrade();
  EXPECT_EQ(store().getInt("Gems"), 2);
  EXPECT_TRUE(type->Upgrades[1].isUnlocked);
  EXPECT_EQ(store().getInt("Reach"), 1);
  EXPECT_EQ(upgraded.count, 1);
  EXPECT_EQ(log.count("unlocked"), 1);
  EXPECT_EQ(log.count("purchased"), 1);
  EXPECT_EQ(shown(b), std::make_pair(std::string("25"), std::string("LEVEL 2 OF 3")));
  b.CheckAndUpgrade();
  EXPECT_EQ(log.count("Purchase Failed cost = 25 count = 2"), 1);
  EXPECT_EQ(store().getInt("Gems"), 2);
  EXPECT_FALSE(type->Upgrades[2].isUnlocked);
}

// The button says which level is owned and what it and the next one grant, and its colour says
// whether the next one is affordable; with every level owned it says "MAX" instead of offering
// the base level again.
TEST_F(UpgradesTest, TheButtonShowsTheOwnedLevelItsEffectAndWhetherTheNextIsAffordable) {
  enum Look { Affordable, TooDear, Maxed };
  struct Case {
    int have;
    int bought;  // stored level, unlocked again at load
    const char* cost;
    const char* level;
    const char* effect;
    Look look;
  };
  // Costs 0, 10, 25; rewards 1, 1.5, 2.
  const Case cases[] = {
      {12, 0, "10", "LEVEL 1 OF 3", "+1 -> +1.5 REACH", Affordable},
      {10, 0, "10", "LEVEL 1 OF 3", "+1 -> +1.5 REACH", Affordable},  // the cost exactly
      {9, 0, "10", "LEVEL 1 OF 3", "+1 -> +1.5 REACH", TooDear},
      {9, 1, "25", "LEVEL 2 OF 3", "+1.5 -> +2 REACH", TooDear},
      {25, 1, "25", "LEVEL 2 OF 3", "+1.5 -> +2 REACH", Affordable},
      {0, 2, "MAX", "LEVEL 3 OF 3", "+2 REACH", Maxed},
      {100, 2, "MAX", "LEVEL 3 OF 3", "+2 REACH", Maxed},  // nothing left to buy, however rich
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.have) + " gems, level " + std::to_string(c.bought) + " bought");
    store().setInt("Gems", c.have);
    store().setInt("Reach", c.bought);
    auto& b = button(upgradeType(itemType("Gems"), {{0, true}, {10, false}, {25, false}}));
    EXPECT_EQ(b.Cost_text->text, c.cost);
    EXPECT_EQ(b.level_text->text, c.level);
    EXPECT_EQ(b.effect_text->text, c.effect);
    const Color colours[] = {b.affordableColor, b.unaffordableColor, b.maxedColor};
    EXPECT_EQ(b.buy_image->color, colours[c.look]);
    EXPECT_EQ(b.cost_icon->activeSelf(), c.look != Maxed);
    b.node().destroy();
    frames(1);
  }
}

// The buy button's colours are set at run time, where the shipped-text contrast table cannot see
// them: its white label reads on each.
TEST_F(UpgradesTest, TheBuyLabelReadsOnEveryButtonColour) {
  Meta_Upgrade defaults;
  for (Color c : {defaults.affordableColor, defaults.unaffordableColor, defaults.maxedColor})
    EXPECT_GE(test::contrast(Color::white(), c), test::kMinTextContrast) << c.r << " " << c.g << " " << c.b;
}

TEST_F(UpgradesTest, TheButtonTurnsAffordableWhenTheItemsArrive) {
  store().setInt("Gems", 9);
  auto gems = itemType("Gems");
  auto& b = button(upgradeType(gems, {{0, true}, {10, false}}));
  ASSERT_EQ(b.buy_image->color, b.unaffordableColor);
  gems->AddValue(1);
  EXPECT_EQ(b.buy_image->color, b.affordableColor);
  b.CheckAndUpgrade();
  EXPECT_EQ(b.buy_image->color, b.maxedColor);
  EXPECT_EQ(b.Cost_text->text, "MAX");
}

TEST_F(UpgradesTest, TheEffectShowsRewardsSignedWithoutTrailingZeros) {
  const std::pair<float, const char*> cases[] = {
      {0.25f, "+0.25"}, {10, "+10"}, {-0.5f, "-0.5"}, {-0.001f, "+0"}, {0.333f, "+0.33"}, {1e6f, "+1000000"}};
  for (auto [reward, text] : cases) {
    SCOPED_TRACE(text);
    store().deleteKey("Reach");
    auto type = upgradeType(itemType("Gems"), {{0, true}});
    type->Upgrades[0].Reward = reward;
    auto& b = button(type);
    EXPECT_EQ(b.effect_text->text, std::string(text) + " REACH");
    b.node().destroy();
    frames(1);
  }
}

TEST_F(UpgradesTest, PurchasesAtTheEdgeOfWhatIsAffordable) {
  struct Case {
    int have;
    std::vector<std::pair<int, bool>> levels;
    int haveAfter;
    int storedLevel;
    bool bought;
  };
  // In the third row no entry is locked, so the choice falls back to entry 0. Its cost of 3 could
  // be paid from 7, yet the balance stays 7, the stored level stays at the highest unlocked index,
  // 1, and the press is still logged as a purchase.
  const Case cases[] = {
      {10, {{0, true}, {10, false}}, 0, 1, true},   // a balance equal to the cost is enough
      {9, {{0, true}, {10, false}}, 9, 0, false},   // one short
      {7, {{3, true}, {10, true}}, 7, 1, true},     // all unlocked: entry 0, charged nothing
      {0, {{0, false}, {5, false}}, 0, 0, true},    // a free locked base is bought first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.have);
    // Must come before the type is created. The first case leaves level 1 in the store, which
    // would unlock entry 1 of the second case at load and hide the failed purchase it expects.
    store().deleteKey("Reach");
    store().setInt("Gems", c.have);
    auto type = upgradeType(itemType("Gems"), c.levels);
    auto& b = button(type);
    LogCapture log;
    b.CheckAndUpgrade();
    EXPECT_EQ(store().getInt("Gems"), c.haveAfter);
    EXPECT_EQ(store().getInt("Reach"), c.storedLevel);
    EXPECT_EQ(log.count("purchased"), c.bought ? 1 : 0);
    EXPECT_EQ(log.count("Purchase Failed"), c.bought ? 0 : 1);
    b.node().destroy();
    frames(1);
  }
}

TEST_F(UpgradesTest, NextAndCurrentLevelFollowTheFlags) {
  struct Case {
    std::vector<bool> unlocked;
    // Indices into the flags. next is the first locked entry, or 0 if there is none. current is
    // the entry just before the first locked one above the base, or 0 if nothing above the base is
    // locked.
    size_t next, current;
    // The highest unlocked index, whatever gaps lie below it.
    int currentLevel;
    // The end of the unbroken run of unlocked entries that starts at index 1; the base's own flag
    // does not matter. With flags true, false, true the run is empty, so this is 0 although
    // CurrentLevel is 2.
    size_t reached;  // whose Reward the game applies
  };
  const Case cases[] = {
      {{true}, 0, 0, 0, 0},                  // one entry
      {{true, false, false}, 1, 0, 0, 0},    // nothing bought
      {{true, true, false}, 2, 1, 1, 1},     //
      {{true, true, true}, 0, 0, 2, 2},      // all bought: both name the base, the reward is the last
      {{true, false, true}, 1, 0, 2, 0},     // a gap: the highest unlocked sets CurrentLevel
      {{false, true, false}, 0, 1, 1, 1},    // a locked base is next
      {{false, true, true}, 0, 0, 2, 2},     // all above the base bought
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, bool>> levels;
    for (bool u : c.unlocked) levels.push_back({1, u});
    auto type = upgradeType(itemType("Gems"), levels);
    type->UpdateCurrentLevel();
    // Addresses are compared because the entries all cost 1, so equal values would not show which
    // one was returned.
    EXPECT_EQ(&type->GetNextUpgradeInfo(), &type->Upgrades[c.next]);
    EXPECT_EQ(&type->GetCurrentUpgradeInfo(), &type->Upgrades[c.current]);
    EXPECT_EQ(type->CurrentLevel, c.currentLevel);
    EXPECT_EQ(&type->reachedUpgradeInfo(), &type->Upgrades[c.reached]);
  }
}

TEST_F(UpgradesTest, UnlockingAForeignOrUnlockedEntryDoesNothing) {
  auto gems = itemType("Gems");
  store().setInt("Gems", 50);
  auto type = upgradeType(gems, {{0, true}, {10, false}});
  auto other = upgradeType(gems, {{0, true}, {10, false}}, "Other");
  LogCapture log;
  // The balance of 50 would cover the cost of 10, so only the missing membership can stop this.
  other->Upgrades[1].UnlockUpgrade(*type);  // not in type's list
  type->Upgrades[0].UnlockUpgrade(*type);   // already unlocked
  EXPECT_EQ(log.count("unlocked"), 0);
  EXPECT_FALSE(other->Upgrades[1].isUnlocked);
  EXPECT_EQ(store().getInt("Gems"), 50);
}

// What was paid for in an earlier run is unlocked again when the type is first used.
TEST_F(UpgradesTest, TheStoredLevelUnlocksItsEntriesAtLoad) {
  struct Case {
    bool stored;
    int level;
    std::vector<bool> unlockedAfter;
    int storedAfter;
  };
  // With four entries the last index is 3, so a stored 9 unlocks all and is written back as 3,
  // while -4 is written back as 0.
  const Case cases[] = {
      {false, 0, {true, false, false, false}, 0},
      {true, 0, {true, false, false, false}, 0},
      {true, 2, {true, true, true, false}, 2},
      {true, 9, {true, true, true, true}, 3},   // edited by hand: as far as the list goes
      {true, -4, {true, false, false, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    if (c.stored) {
      store().setInt("Reach", c.level);
    } else {
      store().deleteKey("Reach");
    }
    auto type = upgradeType(itemType("Gems"), {{0, true}, {2, false}, {4, false}, {6, false}});
    type->ensureLoaded();
    type->ensureLoaded();  // once per run
    std::vector<bool> flags;
    for (const UpgradeInfo& u : type->Upgrades) flags.push_back(u.isUnlocked);
    EXPECT_EQ(flags, c.unlockedAfter);
    // The fallback of -100 tells a missing key from a stored 0: loading writes the level even when
    // no key was there.
    EXPECT_EQ(store().getInt("Reach", -100), c.storedAfter);
  }
}

TEST_F(UpgradesTest, AnUpgradeWithoutLevelsIsALoadErrorNamingFileAndPointer) {
  struct Case {
    const char* file;
    const char* error;
  };
  const Case cases[] = {
      {"data/no_levels.json", "data/no_levels.json: /Upgrades: must list at least the base level"},
      {"data/levels_missing.json", "data/levels_missing.json: Upgrades must list at least the base level"},
  };
  for (const Case& c : cases) {
    // A new context for each file keeps the errors of one case out of the next.
    LoadContext ctx("test");
    // A failed load returns null instead of throwing, and the reason is collected in the context.
    EXPECT_EQ(AssetDatabase::instance().loadAsset(c.file, ctx), nullptr) << c.file;
    EXPECT_NE(ctx.errorText().find(c.error), std::string::npos) << ctx.errorText();
  }
}

}  // namespace
}  // namespace ra::test
