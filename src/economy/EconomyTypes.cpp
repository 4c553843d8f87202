/*
 * Describes the economy's data assets and components to the registry: field names, help texts,
 * allowed ranges, checks and named methods. registerEconomyTypes is the entry point and runs one
 * helper per group of types, a single time per process. Within a group, small structures are
 * registered ahead of the types that hold them. Rules on one value sit on its field, while rules
 * that need several fields sit on the whole object. The limits for coin amounts come from
 * CoinManager, so data and wallet share one cap.
 */
#include "economy/EconomyTypes.h"

#include <limits>

#include "economy/CoinManager.h"
#include "economy/LevelCoinReward.h"
#include "economy/LevelUpgradeEffects.h"
#include "economy/MetaStartHold.h"
#include "economy/Meta_Item.h"
#include "economy/Meta_ItemCollection.h"
#include "economy/Meta_ItemType.h"
#include "economy/Meta_SkinButton.h"
#include "economy/Meta_SkinShop.h"
#include "economy/Meta_UICounterForItems.h"
#include "economy/Meta_Upgrade.h"
#include "economy/Meta_UpgradeSystem.h"
#include "economy/Meta_UpgradeType.h"
#include "economy/Meta_UpgradesCollection.h"
#include "economy/PlayerSkin.h"
#include "economy/SkinCatalog.h"
#include "economy/UpgradeEffect.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/TypeBuilder.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/store/StoreKeys.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIRect.h"

namespace ra {

namespace {
// A double holds the largest int exactly, so the bound is not rounded. Ranges from -kAnyInt to
// kAnyInt are symmetric and leave out the lowest int, -2147483648.
constexpr double kAnyInt = double(std::numeric_limits<int>::max());
// Bounds moveDuration, moveDelay and SetDelay alike; a 900 written in the data falls outside.
constexpr double kLongWait = 600;  // seconds; anything longer is a typo

// Covers the item type, the list of items collected in a run, the pickup and the counter. ItemName
// is refused when empty because it doubles as the store key, so renaming an item in the data also
// changes where its amount is stored.
void registerItems(Registry& r) {
  r.asset<Meta_ItemType>("Meta_ItemType")
      .field("ItemName", &Meta_ItemType::ItemName)
      .describe("The item's name and its key in the persistent store.")
      .check([](const std::string& s) { return !s.empty(); }, "must name the item (it is the store key)")
      .field("CurrentValue", &Meta_ItemType::CurrentValue)
      .describe("The amount last read from or written to the store.")
      .range(-kAnyInt, kAnyInt);
  r.asset<Meta_ItemCollection>("Meta_ItemCollection")
      .field("_CollectedItems", &Meta_ItemCollection::_CollectedItems)
      .describe("The item types added during the run, one entry per Add; not stored.");
  // Value may be negative, so the range admits an item that takes away as well as one that gives.
  r.component<Meta_Item>("Meta_Item")
      .field("Value", &Meta_Item::Value)
      .describe("Amount given when picked up.")
      .range(-kAnyInt, kAnyInt)
      .field("_itemType", &Meta_Item::_itemType)
      .describe("The kind of item.")
      .method("PickUpItem", &Meta_Item::PickUpItem);
  r.component<Meta_UICounterForItems>("Meta_UICounterForItems")
      .field("prefix", &Meta_UICounterForItems::prefix)
      .describe("Text before the amount.")
      .field("suffix", &Meta_UICounterForItems::suffix)
      .describe("Text after the amount.")
      .field("_text", &Meta_UICounterForItems::_text)
      .describe("Where the amount is shown.")
      .field("_itemType", &Meta_UICounterForItems::_itemType)
      .describe("The item type shown.")
      .method("UpdateCounter", &Meta_UICounterForItems::UpdateCounter);
}

// The named field is checked against the registry when the file loads, so `ropearm check` reports
// a misspelt type or field, or one that is not a number, where the designer wrote it.
void registerUpgradeEffect(Registry& r) {
  using E = UpgradeEffect;
  // Mode and Target are registered ahead of UpgradeEffect, whose mode and target fields have these
  // types. The strings are the spellings used in data, so changing one breaks files that contain
  // it.
  r.enumeration<E::Mode>({{"Add", E::Mode::Add}, {"Multiply", E::Mode::Multiply}});
  // The check here covers an empty node path. Whether the component and its field exist is a
  // question for the complete effect, since it takes both names, and effectNamesANumber asks it.
  r.structure<E::Target>("UpgradeEffectTarget")
      .field("node", &E::Target::node)
      .describe("Node path from the level's roots (\"Level/Player/Arm\").")
      .check([](const std::string& s) { return !s.empty(); }, "must name a node path from the level's roots")
      .field("component", &E::Target::component)
      .describe("Registered component type on that node (\"RopeHandLogic\").");
  // With a field value of 2 and a Reward of 0.5, Add gives 2.5 and Multiply gives 1. The Reward
  // that changes nothing therefore depends on the mode: 0 for Add, 1 for Multiply.
  r.structure<E>("UpgradeEffect")
      .field("target", &E::target)
      .describe("The node and component whose field changes.")
      .field("field", &E::field)
      .describe("The number field of that component (as its type registers it).")
      .field("mode", &E::mode)
      .describe("field + Reward, or field × Reward (a base level's Reward of 1 then changes nothing).")
      .field("label", &E::label)
      .describe("Shown after the numbers on the meta screen (\" REACH\").");
}

// Check for the optional Effect of an upgrade type. An absent effect passes, since such an upgrade
// just shows its numbers. A present one is resolved by effectField, whose error is passed on; the
// field found is dropped, because the check needs to know no more than that the lookup succeeds.
Result<void> effectNamesANumber(const std::optional<UpgradeEffect>& effect) {
  if (!effect) return {};
  Result<const FieldInfo*> field = effectField(*effect);
  if (!field) return field.error();
  return {};
}

// Registers from the inside out: the effect, the level entry, the assets, then the two components
// of the meta screen. Meta_UpgradeType holds an UpgradeEffect and a list of UpgradeInfo, so both
// are described before it.
void registerUpgrades(Registry& r) {
  registerUpgradeEffect(r);
  // Level and Cost start at 0, so a free level is valid. Reward may be negative, which lets an
  // upgrade lower a field under Add; its bounds of one million either way are the same for both
  // modes.
  r.structure<UpgradeInfo>("UpgradeInfo")
      .field("Level", &UpgradeInfo::Level)
      .describe("Level number shown on the button.")
      .range(0, kAnyInt)
      .field("Cost", &UpgradeInfo::Cost)
      .describe("Price in the upgrade's cost item.")
      .range(0, kAnyInt)
      .field("Reward", &UpgradeInfo::Reward)
      .describe("What this level grants: applied by the upgrade type's Effect and shown on the meta screen.")
      .range(-1e6, 1e6)
      .field("isUnlocked", &UpgradeInfo::isUnlocked)
      .describe("Bought, or authored as unlocked.");
  r.asset<Meta_UpgradesCollection>("Meta_UpgradesCollection")
      .field("UpgradesInfo", &Meta_UpgradesCollection::UpgradesInfo)
      .describe("Kept for the designer; nothing reads it.");
  r.asset<Meta_UpgradeObject>("Meta_UpgradeObject")
      .field("Cost", &Meta_UpgradeObject::Cost)
      .describe("A price, kept for the designer; nothing reads it.")
      .range(0, kAnyInt)
      .field("Level", &Meta_UpgradeObject::Level)
      .describe("A level number, kept for the designer; nothing reads it.")
      .range(0, kAnyInt);
  // The rule that Upgrades is not empty stands twice, on the field's value and on the whole
  // object, so a change to one needs the same change to the other. Entry 0 is the base level,
  // which is why a list without entries has no meaning. CurrentLevel counts from that entry: 0 is
  // the base and 2 is the third entry.
  r.asset<Meta_UpgradeType>("Meta_UpgradeType")
      .field("UpgradeName", &Meta_UpgradeType::UpgradeName)
      .describe("Key in the persistent store.")
      .check([](const std::string& s) { return !s.empty(); }, "must name the upgrade (it is the store key)")
      .field("CostType", &Meta_UpgradeType::CostType)
      .describe("The item paid with.")
      .field("Upgrades", &Meta_UpgradeType::Upgrades)
      .describe("The levels in order; entry 0 is the base level. Never empty in loaded data.")
      .check([](const std::vector<UpgradeInfo>& v) { return !v.empty(); },
             "must list at least the base level")
      .field("CurrentLevel", &Meta_UpgradeType::CurrentLevel)
      .describe("Index of the highest unlocked level above the base.")
      .range(0, kAnyInt)
      .field("UpgradesCollection", &Meta_UpgradeType::UpgradesCollection)
      .describe("Where purchases are announced; may be absent.")
      .field("Effect", &Meta_UpgradeType::Effect)
      .describe(
          "What the reached level's Reward changes in a level, and the meta screen's label for it; absent "
          "for an upgrade that only shows its numbers.")
      .check(effectNamesANumber, "must name a number field of a registered component")
      .checkObject([](const Meta_UpgradeType& t) { return !t.Upgrades.empty(); },
                   "Upgrades must list at least the base level");
  // The three colours match three states of the buy button: affordable, too expensive and fully
  // upgraded. The fields described as able to be absent have no check here, so leaving them out of
  // the data is not reported by this registration.
  r.component<Meta_Upgrade>("Meta_Upgrade")
      .field("Cost_text", &Meta_Upgrade::Cost_text)
      .describe("Shows the next level's cost, or \"MAX\".")
      .field("level_text", &Meta_Upgrade::level_text)
      .describe("Shows \"LEVEL \", the owned level's number, \" OF \" and the last level's.")
      .field("_UpgradeType", &Meta_Upgrade::_UpgradeType)
      .describe("The upgrade this button buys.")
      .field("effect_text", &Meta_Upgrade::effect_text)
      .describe(
          "Shows the owned level's Reward and the next one's, with the upgrade's effect label (\"+0.5 -> +1 "
          "REACH\"); may be absent.")
      .field("buy_image", &Meta_Upgrade::buy_image)
      .describe("The buy button's graphic, coloured by affordability; may be absent.")
      .field("cost_icon", &Meta_Upgrade::cost_icon)
      .describe("The cost item's icon beside the cost, hidden at \"MAX\"; may be absent.")
      .field("affordableColor", &Meta_Upgrade::affordableColor)
      .describe("Buy button colour when the next level is affordable.")
      .field("unaffordableColor", &Meta_Upgrade::unaffordableColor)
      .describe("Buy button colour when the next level costs more than the player has.")
      .field("maxedColor", &Meta_Upgrade::maxedColor)
      .describe("Buy button colour when every level is owned.")
      .method("CheckAndUpgrade", &Meta_Upgrade::CheckAndUpgrade);
  r.component<Meta_UpgradeSystem>("Meta_UpgradeSystem")
      .field("MetaCanvas", &Meta_UpgradeSystem::MetaCanvas)
      .describe("The meta screen.")
      .method("OpenMeta", &Meta_UpgradeSystem::OpenMeta)
      .method("CloseMeta", &Meta_UpgradeSystem::CloseMeta);
}

// Registers the skin entry and its catalog before the player and shop components that refer to the
// catalog. The catalog's checks set up what those components build on: a free default skin in
// first place and ids that name one skin.
void registerSkins(Registry& r) {
  // The top of the Cost range is the wallet's cap, so a skin cannot be priced beyond what the
  // wallet can hold: 99999 can be saved up, 100000 falls outside.
  r.structure<SkinInfo>("SkinInfo")
      .field("SkinName", &SkinInfo::SkinName)
      .describe("Shown on the skin's button.")
      .check([](const std::string& s) { return !s.empty(); }, "must name the skin (shown on its button)")
      .field("SkinId", &SkinInfo::SkinId)
      .describe("Its number in the store keys; unique within the catalog.")
      .range(0, 9999)
      .field("Cost", &SkinInfo::Cost)
      .describe("Coins to buy it (0: owned from the start).")
      .range(0, CoinManager::kMaxCoins)
      .field("Shirt", &SkinInfo::Shirt)
      .describe("Worn in place of the default skin's shirt.")
      .field("Pants", &SkinInfo::Pants)
      .describe("Worn in place of the default skin's trousers.");
  // The emptiness test comes first in the condition, so v[0] is not read from an empty list. With
  // ids also unique, no later skin can take SkinId 0 from the default one.
  r.asset<SkinCatalog>("SkinCatalog")
      .field("Skins", &SkinCatalog::Skins)
      .describe("The first is the default skin: SkinId 0, free.")
      .check([](const std::vector<SkinInfo>& v) { return !v.empty() && v[0].SkinId == 0 && v[0].Cost == 0; },
             "must list the default skin first (SkinId 0, Cost 0)")
      .check(
          [](const std::vector<SkinInfo>& v) {
            // Compares each pair once. For ids 0, 3, 3 the match is found at i = 1, j = 2 and the
            // catalog is refused.
            for (size_t i = 0; i < v.size(); ++i)
              for (size_t j = i + 1; j < v.size(); ++j)
                if (v[i].SkinId == v[j].SkinId) return false;
            // An empty or one-entry list gets here too, as it has no pair to compare; emptiness is
            // left to the check before this one.
            return true;
          },
          "must give every skin its own SkinId (it is the store key)");
  // Shared by PlayerSkin and Meta_SkinButton, so both refuse a missing catalog under the same rule
  // and with the same message.
  const auto named = [](const std::shared_ptr<SkinCatalog>& c) { return c != nullptr; };
  r.component<PlayerSkin>("PlayerSkin")
      .field("Catalog", &PlayerSkin::Catalog)
      .describe("The skins the worn one is looked up in.")
      .check(named, "must name the skin catalog (data/economy/skins.json)");
  // The SkinId test needs the catalog as well as the id, so it is made on the whole object. It
  // lets a null Catalog pass because the field's own check already refuses that, and because find
  // could not be called on it.
  r.component<Meta_SkinButton>("Meta_SkinButton")
      .field("Catalog", &Meta_SkinButton::Catalog)
      .describe("The skins this button's SkinId is looked up in.")
      .check(named, "must name the skin catalog (data/economy/skins.json)")
      .field("SkinId", &Meta_SkinButton::SkinId)
      .describe("The skin of this button (a SkinId of the catalog).")
      .range(0, 9999)
      .checkObject([](const Meta_SkinButton& b) { return !b.Catalog || b.Catalog->find(b.SkinId); },
                   "SkinId must be a skin of the catalog")
      .field("name_text", &Meta_SkinButton::name_text)
      .describe("Shows the skin's name.")
      .field("status_text", &Meta_SkinButton::status_text)
      .describe("Shows what a press does: \"WORN\", \"WEAR\" or the cost in coins.")
      .field("swatch", &Meta_SkinButton::swatch)
      .describe("Shows the skin's shirt colour; may be absent.")
      .field("buy_image", &Meta_SkinButton::buy_image)
      .describe("The button's graphic, coloured by the state; may be absent.")
      .field("wornColor", &Meta_SkinButton::wornColor)
      .describe("Button colour while the skin is worn.")
      .field("ownedColor", &Meta_SkinButton::ownedColor)
      .describe("Button colour of an owned skin not worn.")
      .field("affordableColor", &Meta_SkinButton::affordableColor)
      .describe("Button colour of a skin the coins cover.")
      .field("unaffordableColor", &Meta_SkinButton::unaffordableColor)
      .describe("Button colour of a skin that costs more than the coins.")
      .method("BuyOrWear", &Meta_SkinButton::BuyOrWear);
  // OpenSkins and CloseSkins are registered by name, so renaming either one here also affects data
  // that refers to it.
  r.component<Meta_SkinShop>("Meta_SkinShop")
      .field("SkinsCanvas", &Meta_SkinShop::SkinsCanvas)
      .describe("The panel (inactive at the start).")
      .field("coins_text", &Meta_SkinShop::coins_text)
      .describe("Shows the stored coins (\"120 COINS\").")
      .method("OpenSkins", &Meta_SkinShop::OpenSkins)
      .method("CloseSkins", &Meta_SkinShop::CloseSkins);
}

// AddCoins is not among the registered methods, while DeductCoins is registered together with its
// int parameter. Both times may be 0. The static slot and event belong to the class and not to a
// configured wallet, so they are not described as fields.
void registerWallet(Registry& r) {
  r.component<CoinManager>("CoinManager")
      .field("CoinPrefab_2d", &CoinManager::CoinPrefab_2d)
      .describe("The coin image, spawned from the object pool.")
      .field("moveDuration", &CoinManager::moveDuration)
      .describe("Seconds of each coin's flight to the counter.")
      .range(0, kLongWait)
      .field("moveDelay", &CoinManager::moveDelay)
      .describe("Seconds before the flights; the pop-in lasts 0.8 of it.")
      .range(0, kLongWait)
      .field("coinCanvas", &CoinManager::coinCanvas)
      .describe("The canvas the coins fly on.")
      .field("coinCounter", &CoinManager::coinCounter)
      .describe("The counter the coins fly to.")
      .field("counterShake", &CoinManager::counterShake)
      .describe("Played on the counter when a coin arrives and when coins are deducted.")
      .field("coinsText", &CoinManager::coinsText)
      .describe("Shows the count.")
      .method("DeductCoins", &CoinManager::DeductCoins)
      .method("DebugAddCoins", &CoinManager::DebugAddCoins)
      .method("ClearCoins", &CoinManager::ClearCoins);
}

void registerGlue(Registry& r) {
  // The four fields carry the names of the parameters of CoinManager::AddCoins. The range of
  // effectQuantity starts at 0 and so keeps out the negative counts that AddCoins would treat as a
  // bare wait; the top of 100 bounds how many coin images one level can ask for.
  r.component<LevelCoinReward>("LevelCoinReward")
      .field("Quantity", &LevelCoinReward::Quantity)
      .describe("Coins the level pays.")
      .range(0, CoinManager::kMaxCoins)
      .field("effectQuantity", &LevelCoinReward::effectQuantity)
      .describe("Coin images shown flying.")
      .range(0, 100)
      .field("SetDelay", &LevelCoinReward::SetDelay)
      .describe("Seconds before the coins pop up.")
      .range(0, kLongWait)
      .field("WorldPos", &LevelCoinReward::WorldPos)
      .describe("Where the coins start (the player, say).")
      .method("PayReward", &LevelCoinReward::PayReward);
  // The list names upgrade types, and what is changed in the level is written in each type's
  // Effect. Adding an upgrade to a level is therefore a matter of data and needs no new field
  // here.
  r.component<LevelUpgradeEffects>("LevelUpgradeEffects")
      .field("upgrades", &LevelUpgradeEffects::upgrades)
      .describe("The upgrades whose effects this level gets; one without an Effect is skipped.");
  // Has no fields to describe; registering it makes the type name known to the registry.
  r.component<MetaStartHold>("MetaStartHold");
}
}  // namespace

// May be called repeatedly: done is set before the work starts, so later calls, even one made from
// inside the helpers, return without registering a type twice.
void registerEconomyTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  registerItems(r);
  // These two keys are constants in the code, so they are registered here with the type that owns
  // them. Item and upgrade keys come from names in the data, where the checks on ItemName and
  // UpgradeName refuse an empty one.
  registerStoreKey(CoinManager::kCoinsKey, "CoinManager");
  registerStoreKey(SkinCatalog::kWornKey, "SkinCatalog");
  registerUpgrades(r);
  registerWallet(r);
  registerSkins(r);
  registerGlue(r);
}

}  // namespace ra
