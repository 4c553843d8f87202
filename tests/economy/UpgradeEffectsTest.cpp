/*
 * Checks that a bought upgrade's Reward changes a named field of a component in the level. A
 * helper builds a level with a coin reward and an inactive node whose LevelUpgradeEffects holds
 * the upgrade, then activates it. Raising GameManager::onGameStartedEvent makes the applier look
 * up the node, component and field, and add or multiply the value. The remaining tests cover the
 * label text and effectField, which looks up a target's type and field without needing a level.
 */
#include <cstring>

#include "EconomyFixture.h"
#include "economy/CoinManager.h"
#include "economy/LevelCoinReward.h"
#include "economy/LevelUpgradeEffects.h"
#include "economy/UpgradeEffect.h"
#include "flow/GameManager.h"

namespace ra::test {
namespace {

using Mode = UpgradeEffect::Mode;

class UpgradeEffectsTest : public EconomyFixture {
 protected:
  /// A level with a coin reward at "Level/Reward" and an applier for one upgrade whose every level
  /// is bought, the last granting reward.
  LevelCoinReward& level(UpgradeEffect effect, float reward) {
    // The node names have to form the path "Level/Reward", by which the effects find their target.
    auto& coins = engine->createNode("Level").createChild("Reward").addComponent<LevelCoinReward>();
    coins.Quantity = 50;
    coins.SetDelay = 0.2f;
    // Both levels are unlocked, so the last one is reached and its Reward applies; the first
    // entry's Reward plays no part.
    auto type = upgradeType(itemType("Gems"), {{0, true}, {5, true}});
    type->Upgrades.back().Reward = reward;
    type->Effect = std::move(effect);
    // Inactive until the list is set, so that the applier already has its upgrades when it is
    // activated.
    Node& meta = engine->createNode("Meta", nullptr, false);
    meta.addComponent<LevelUpgradeEffects>().upgrades = {type};
    meta.setActive(true);
    return coins;
  }
  // Counts warnings whatever their text, so that an extra, unexpected one fails a case too.
  static int warnings(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.kind == LogKind::Warning;
    return n;
  }
};

// A target the level lacks, or a result past the field's range, is one warning; a second start of
// the same level gives its target nothing more.
TEST_F(UpgradeEffectsTest, TheRewardReachesTheNamedFieldOnceWhenTheLevelStarts) {
  struct Case {
    const char* what;
    UpgradeEffect effect;
    float reward;
    int quantity;
    float delay;
    const char* warning;  // empty: none
  };
  // 50 + 2.6 is 52.6, stored as 53 in the integer field. 50 + 200000 and 50 * -1 leave the range
  // and stop at 99999 and 0.
  const auto quantity = [](Mode m) {
    return UpgradeEffect{{"Level/Reward", "LevelCoinReward"}, "Quantity", m, ""};
  };
  const UpgradeEffect delay{{"Level/Reward", "LevelCoinReward"}, "SetDelay", Mode::Add, ""};
  const Case cases[] = {
      {"added", quantity(Mode::Add), 10, 60, 0.2f, ""},
      {"an integer is rounded", quantity(Mode::Add), 2.6f, 53, 0.2f, ""},
      {"multiplied", quantity(Mode::Multiply), 1.5f, 75, 0.2f, ""},
      {"a float field", delay, 0.3f, 50, 0.5f, ""},
      {"past the range's top", quantity(Mode::Add), 2e5f, CoinManager::kMaxCoins, 0.2f,
       "LevelCoinReward.Quantity is kept at 99999, the end of its range 0 to 99999"},
      {"below the range", quantity(Mode::Multiply), -1, 0, 0.2f,
       "LevelCoinReward.Quantity is kept at 0, the end of its range 0 to 99999"},
      {"no such node",
       {{"Level/Nope", "LevelCoinReward"}, "Quantity", Mode::Add, ""},
       10,
       50,
       0.2f,
       "this level has no node \"Level/Nope\""},
      {"no such component",
       {{"Level/Reward", "CoinManager"}, "moveDelay", Mode::Add, ""},
       10,
       50,
       0.2f,
       "\"Level/Reward\" has no CoinManager"},
      {"no such field",
       {{"Level/Reward", "LevelCoinReward"}, "Quantityy", Mode::Add, ""},
       10,
       50,
       0.2f,
       "LevelCoinReward has no number field \"Quantityy\""},
      {"not a number",
       {{"Level/Reward", "LevelCoinReward"}, "WorldPos", Mode::Add, ""},
       10,
       50,
       0.2f,
       "LevelCoinReward has no number field \"WorldPos\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Building the upgrade with its levels unlocked can leave a stored level behind, so each case
    // starts without the key.
    store().deleteKey("Reach");
    LogCapture log;
    LevelCoinReward& coins = level(c.effect, c.reward);
    GameManager::onGameStartedEvent.raise();
    EXPECT_EQ(warnings(log), *c.warning ? 1 : 0);
    if (*c.warning) {
      EXPECT_EQ(log.count(c.warning), 1);
      EXPECT_EQ(log.count("upgrade \"Reach\": "), 1);
    }
    // With a reward of 10, a second application would make 70 out of the expected 60.
    GameManager::onGameStartedEvent.raise();
    EXPECT_EQ(coins.Quantity, c.quantity);
    EXPECT_FLOAT_EQ(coins.SetDelay, c.delay);
    // Takes down this case's level and applier before the next one builds nodes with the same
    // names.
    engine->unloadScene();
    frames(1);
  }
}

// A new level (its own reward component) gets the Reward again.
TEST_F(UpgradeEffectsTest, EachLevelsTargetGetsItsOwnReward) {
  LevelCoinReward& first = level({{"Level/Reward", "LevelCoinReward"}, "Quantity", Mode::Add, ""}, 10);
  auto* applier = engine->findFirst<LevelUpgradeEffects>();
  ASSERT_NE(applier, nullptr);
  GameManager::onGameStartedEvent.raise();
  EXPECT_EQ(first.Quantity, 60);
  // Destroys the whole "Level" node while the applier on "Meta" lives on, so the same applier
  // meets a new component under the same path.
  first.node().parent()->destroy();
  frames(1);
  auto& second = engine->createNode("Level").createChild("Reward").addComponent<LevelCoinReward>();
  // Called directly, without a second start event. The new component must get its own 10 even
  // though this applier has already served the first one.
  applier->ApplyEffects();
  EXPECT_EQ(second.Quantity, 60);
}

TEST_F(UpgradeEffectsTest, TheLabelShowsTheRewardForItsMode) {
  // Values show at most two decimals, so 1.333 becomes "x1.33". A value that rounds to zero loses
  // its minus sign, so -0.001 gives "+0" and not "-0".
  const std::tuple<Mode, float, const char*> cases[] = {
      {Mode::Add, 0.5f, "+0.5"},      {Mode::Add, 10, "+10"},    {Mode::Add, -0.001f, "+0"},
      {Mode::Multiply, 1.5f, "x1.5"}, {Mode::Multiply, 2, "x2"}, {Mode::Multiply, 1.333f, "x1.33"},
  };
  for (auto [mode, reward, text] : cases) EXPECT_EQ(effectRewardText(mode, reward), text) << reward;
}

// What `check` relies on: the named type and field are found in the registry, and the field is one
// number.
TEST_F(UpgradeEffectsTest, TheNamedFieldMustBeANumberOfARegisteredComponent) {
  // The node name "A" exists nowhere; only the component type and the field name matter to
  // effectField.
  const std::pair<UpgradeEffect::Target, const char*> targets[] = {
      {{"A", "RopeHandLogic"}, ""},
      {{"A", "RopeHandLogik"}, "no component type \"RopeHandLogik\" (did you mean RopeHandLogic?)"},
      {{"A", "Meta_ItemType"}, "no component type \"Meta_ItemType\""},
  };
  for (const auto& [target, error] : targets) {
    Result<const FieldInfo*> field = effectField({target, "MaxRhLengthAdd", Mode::Add, ""});
    // The message is cut to the length of the expected text, so only its beginning is compared and
    // the wording after it is free to change.
    EXPECT_EQ(field ? std::string() : field.error().message.substr(0, std::strlen(error)), error);
  }
  // "Shoulder" is a real field of the component but holds no number, which gives a different error
  // from a misspelt name.
  const std::pair<const char*, const char*> fields[] = {
      {"MaxRhLengthAdd", ""},
      {"MaxRhLengthAd", "RopeHandLogic has no field \"MaxRhLengthAd\" (did you mean MaxRhLengthAdd"},
      {"Shoulder", "RopeHandLogic.Shoulder is not a number"},
  };
  for (const auto& [name, error] : fields) {
    Result<const FieldInfo*> field = effectField({{"A", "RopeHandLogic"}, name, Mode::Add, ""});
    EXPECT_EQ(field ? std::string() : field.error().message.substr(0, std::strlen(error)), error);
  }
}

}  // namespace
}  // namespace ra::test
