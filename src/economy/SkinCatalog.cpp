/*
 * Resolves which skin is worn and handles buying and wearing, with integers in the persistent
 * store as the record. Reading looks the stored id up in the catalog, then tests ownership;
 * picking tests catalog, ownership and coins in that order before it writes. Nothing here raises
 * onSkinChanged, so a caller has to raise it after Worn or Bought for PlayerSkin to follow.
 */
#include "economy/SkinCatalog.h"

#include <algorithm>
#include <cstdint>

#include "economy/CoinManager.h"
#include "platform/store/StoreSystem.h"

namespace ra {

StaticEvent SkinCatalog::onSkinChanged;

namespace {
const char* const kCoins = CoinManager::kCoinsKey;

int storedCoins(const StoreSystem& store) {
  // A stored balance out of range is clamped first, so a purchase is counted from the clamped
  // amount.
  return std::clamp(store.getInt(kCoins, 0), 0, CoinManager::kMaxCoins);
}
}  // namespace

const SkinInfo* SkinCatalog::find(int skinId) const {
  auto it = std::find_if(Skins.begin(), Skins.end(), [&](const SkinInfo& s) { return s.SkinId == skinId; });
  return it == Skins.end() ? nullptr : &*it;
}

std::string skinOwnedKey(int skinId) { return "SkinOwned" + std::to_string(skinId); }

bool skinOwned(const StoreSystem& store, const SkinInfo& skin) {
  return skin.Cost == 0 || store.getInt(skinOwnedKey(skin.SkinId), 0) == 1;
}

WornSkin wornSkin(const StoreSystem& store, const SkinCatalog& catalog) {
  // A store without the key reads as 0, the default skin's id, so a new player gets no warning.
  const int stored = store.getInt(SkinCatalog::kWornKey, 0);
  const SkinInfo* skin = catalog.find(stored);
  const std::string what = "stored " + std::string(SkinCatalog::kWornKey) + " " + std::to_string(stored);
  if (!skin) return {&catalog.defaultSkin(), what + " is no skin of the catalog; the default skin is shown"};
  if (!skinOwned(store, *skin))
    return {&catalog.defaultSkin(), what + " (" + skin->SkinName + ") is not owned (" + skinOwnedKey(stored) +
                                        " is not 1); the default skin is shown"};
  return {skin, {}};
}

SkinPick buyOrWearSkin(StoreSystem& store, const SkinCatalog& catalog, int skinId) {
  const SkinInfo* skin = catalog.find(skinId);
  if (!skin) return SkinPick::Unknown;
  if (skinOwned(store, *skin)) {
    store.setInt(SkinCatalog::kWornKey, skinId);
    return SkinPick::Worn;
  }
  const int coins = storedCoins(store);
  if (coins < skin->Cost) return SkinPick::TooDear;
  bool saved =
      store.commit({StoreWrite::set(kCoins, coins - skin->Cost), StoreWrite::set(skinOwnedKey(skinId), 1),
                    StoreWrite::set(SkinCatalog::kWornKey, skinId)});
  return saved ? SkinPick::Bought : SkinPick::NotSaved;
}

}  // namespace ra
