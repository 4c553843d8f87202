#include "economy/EconomyTypes.h"

#include <limits>

#include "economy/ArmReachUpgrade.h"
#include "economy/CoinManager.h"
#include "economy/LevelCoinReward.h"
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
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/TypeBuilder.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIRect.h"

namespace ra {

namespace {
constexpr double kAnyInt = double(std::numeric_limits<int>::max());
constexpr double kLongWait = 600;  // seconds; anything longer is a typo

void registerItems(Registry& r) {
  r.asset<Meta_ItemType>("Meta_ItemType")
      .field("ItemName", &Meta_ItemType::ItemName)
      .check([](const std::string& s) { return !s.empty(); }, "must name the item (it is the store key)")
      .field("CurrentValue", &Meta_ItemType::CurrentValue)
      .range(-kAnyInt, kAnyInt);
  r.asset<Meta_ItemCollection>("Meta_ItemCollection").field("_CollectedItems", &Meta_ItemCollection::_CollectedItems);
  r.component<Meta_Item>("Meta_Item")
      .field("Value", &Meta_Item::Value)
      .range(-kAnyInt, kAnyInt)
      .field("_itemType", &Meta_Item::_itemType)
      .method("PickUpItem", &Meta_Item::PickUpItem);
  r.component<Meta_UICounterForItems>("Meta_UICounterForItems")
      .field("prefix", &Meta_UICounterForItems::prefix)
      .field("suffix", &Meta_UICounterForItems::suffix)
      .field("_text", &Meta_UICounterForItems::_text)
      .field("_itemType", &Meta_UICounterForItems::_itemType)
      .method("UpdateCounter", &Meta_UICounterForItems::UpdateCounter);
}

void registerUpgrades(Registry& r) {
  r.structure<UpgradeInfo>("UpgradeInfo")
      .field("Level", &UpgradeInfo::Level)
      .range(0, kAnyInt)
      .field("Cost", &UpgradeInfo::Cost)
      .range(0, kAnyInt)
      .field("Reward", &UpgradeInfo::Reward)
      .range(-1e6, 1e6)
      .field("isUnlocked", &UpgradeInfo::isUnlocked);
  r.asset<Meta_UpgradesCollection>("Meta_UpgradesCollection")
      .field("UpgradesInfo", &Meta_UpgradesCollection::UpgradesInfo);
  r.asset<Meta_UpgradeObject>("Meta_UpgradeObject")
      .field("Cost", &Meta_UpgradeObject::Cost)
      .range(0, kAnyInt)
      .field("Level", &Meta_UpgradeObject::Level)
      .range(0, kAnyInt);
  r.asset<Meta_UpgradeType>("Meta_UpgradeType")
      .field("UpgradeName", &Meta_UpgradeType::UpgradeName)
      .check([](const std::string& s) { return !s.empty(); }, "must name the upgrade (it is the store key)")
      .field("CostType", &Meta_UpgradeType::CostType)
      .field("Upgrades", &Meta_UpgradeType::Upgrades)
      .check([](const std::vector<UpgradeInfo>& v) { return !v.empty(); }, "must list at least the base level")
      .field("CurrentLevel", &Meta_UpgradeType::CurrentLevel)
      .range(0, kAnyInt)
      .field("UpgradesCollection", &Meta_UpgradeType::UpgradesCollection)
      .checkObject([](const Meta_UpgradeType& t) { return !t.Upgrades.empty(); },
                   "Upgrades must list at least the base level");
  r.component<Meta_Upgrade>("Meta_Upgrade")
      .field("Cost_text", &Meta_Upgrade::Cost_text)
      .field("level_text", &Meta_Upgrade::level_text)
      .field("_UpgradeType", &Meta_Upgrade::_UpgradeType)
      .field("effect_text", &Meta_Upgrade::effect_text)
      .field("effectSuffix", &Meta_Upgrade::effectSuffix)
      .field("buy_image", &Meta_Upgrade::buy_image)
      .field("cost_icon", &Meta_Upgrade::cost_icon)
      .field("affordableColor", &Meta_Upgrade::affordableColor)
      .field("unaffordableColor", &Meta_Upgrade::unaffordableColor)
      .field("maxedColor", &Meta_Upgrade::maxedColor)
      .method("CheckAndUpgrade", &Meta_Upgrade::CheckAndUpgrade);
  r.component<Meta_UpgradeSystem>("Meta_UpgradeSystem")
      .field("MetaCanvas", &Meta_UpgradeSystem::MetaCanvas)
      .method("OpenMeta", &Meta_UpgradeSystem::OpenMeta)
      .method("CloseMeta", &Meta_UpgradeSystem::CloseMeta);
}

void registerSkins(Registry& r) {
  r.structure<SkinInfo>("SkinInfo")
      .field("SkinName", &SkinInfo::SkinName)
      .check([](const std::string& s) { return !s.empty(); }, "must name the skin (shown on its button)")
      .field("SkinId", &SkinInfo::SkinId)
      .range(0, 9999)
      .field("Cost", &SkinInfo::Cost)
      .range(0, CoinManager::kMaxCoins)
      .field("Shirt", &SkinInfo::Shirt)
      .field("Pants", &SkinInfo::Pants);
  r.asset<SkinCatalog>("SkinCatalog")
      .field("Skins", &SkinCatalog::Skins)
      .check([](const std::vector<SkinInfo>& v) { return !v.empty() && v[0].SkinId == 0 && v[0].Cost == 0; },
             "must list the default skin first (SkinId 0, Cost 0)")
      .check(
          [](const std::vector<SkinInfo>& v) {
            for (size_t i = 0; i < v.size(); ++i)
              for (size_t j = i + 1; j < v.size(); ++j)
                if (v[i].SkinId == v[j].SkinId) return false;
            return true;
          },
          "must give every skin its own SkinId (it is the store key)");
  const auto named = [](const std::shared_ptr<SkinCatalog>& c) { return c != nullptr; };
  r.component<PlayerSkin>("PlayerSkin")
      .field("Catalog", &PlayerSkin::Catalog)
      .check(named, "must name the skin catalog (data/economy/skins.json)");
  r.component<Meta_SkinButton>("Meta_SkinButton")
      .field("Catalog", &Meta_SkinButton::Catalog)
      .check(named, "must name the skin catalog (data/economy/skins.json)")
      .field("SkinId", &Meta_SkinButton::SkinId)
      .range(0, 9999)
      .checkObject([](const Meta_SkinButton& b) { return !b.Catalog || b.Catalog->find(b.SkinId); },
                   "SkinId must be a skin of the catalog")
      .field("name_text", &Meta_SkinButton::name_text)
      .field("status_text", &Meta_SkinButton::status_text)
      .field("swatch", &Meta_SkinButton::swatch)
      .field("buy_image", &Meta_SkinButton::buy_image)
      .field("wornColor", &Meta_SkinButton::wornColor)
      .field("ownedColor", &Meta_SkinButton::ownedColor)
      .field("affordableColor", &Meta_SkinButton::affordableColor)
      .field("unaffordableColor", &Meta_SkinButton::unaffordableColor)
      .method("BuyOrWear", &Meta_SkinButton::BuyOrWear);
  r.component<Meta_SkinShop>("Meta_SkinShop")
      .field("SkinsCanvas", &Meta_SkinShop::SkinsCanvas)
      .field("coins_text", &Meta_SkinShop::coins_text)
      .method("OpenSkins", &Meta_SkinShop::OpenSkins)
      .method("CloseSkins", &Meta_SkinShop::CloseSkins);
}

void registerWallet(Registry& r) {
  r.component<CoinManager>("CoinManager")
      .field("CoinPrefab_2d", &CoinManager::CoinPrefab_2d)
      .field("moveDuration", &CoinManager::moveDuration)
      .range(0, kLongWait)
      .field("moveDelay", &CoinManager::moveDelay)
      .range(0, kLongWait)
      .field("coinCanvas", &CoinManager::coinCanvas)
      .field("coinCounter", &CoinManager::coinCounter)
      .field("counterShake", &CoinManager::counterShake)
      .field("coinsText", &CoinManager::coinsText)
      .method("DeductCoins", &CoinManager::DeductCoins)
      .method("DebugAddCoins", &CoinManager::DebugAddCoins)
      .method("ClearCoins", &CoinManager::ClearCoins);
}

void registerGlue(Registry& r) {
  r.component<LevelCoinReward>("LevelCoinReward")
      .field("Quantity", &LevelCoinReward::Quantity)
      .range(0, CoinManager::kMaxCoins)
      .field("effectQuantity", &LevelCoinReward::effectQuantity)
      .range(0, 100)
      .field("SetDelay", &LevelCoinReward::SetDelay)
      .range(0, kLongWait)
      .field("WorldPos", &LevelCoinReward::WorldPos)
      .field("bonusUpgrade", &LevelCoinReward::bonusUpgrade)
      .method("PayReward", &LevelCoinReward::PayReward);
  r.component<ArmReachUpgrade>("ArmReachUpgrade").field("upgrade", &ArmReachUpgrade::upgrade);
  r.component<MetaStartHold>("MetaStartHold");
}
}  // namespace

void registerEconomyTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  registerItems(r);
  registerUpgrades(r);
  registerWallet(r);
  registerSkins(r);
  registerGlue(r);
}

}  // namespace ra
