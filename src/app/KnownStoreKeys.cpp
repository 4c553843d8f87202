/*
 * Gathers store keys from the type registry and from the data assets into one map, then uses that
 * map to word a warning about an unfamiliar key.
 */
#include "app/KnownStoreKeys.h"

#include <typeindex>
#include <vector>

#include "app/Registration.h"
#include "economy/Meta_ItemType.h"
#include "economy/Meta_UpgradeType.h"
#include "economy/SkinCatalog.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/LoadContext.h"
#include "platform/data/NameSuggestions.h"
#include "platform/data/Registry.h"
#include "platform/store/StoreKeys.h"

namespace ra {

std::map<std::string, std::string> knownStoreKeys() {
  registerAllTypes();
  // Registered keys go in first, and emplace below never replaces an entry, so a key that an asset
  // also names keeps its registered reader. Between two assets, the file listed first wins.
  std::map<std::string, std::string> keys(registeredStoreKeys().begin(), registeredStoreKeys().end());
  AssetDatabase& assets = AssetDatabase::instance();
  for (const std::string& file : assets.listJsonFiles()) {
    if (!file.starts_with("data/")) continue;
    // A broken asset names no key; `ropearm check` is where it is reported.
    LoadContext ctx(file);
    const AssetDatabase::LoadedAsset* a = assets.loadAsset(file, ctx);
    if (!a || !a->type || !a->object) continue;
    // The exact type match is what makes the static_cast from the untyped object valid.
    if (a->type->type == std::type_index(typeid(Meta_ItemType)))
      keys.emplace(static_cast<const Meta_ItemType*>(a->object)->ItemName, file);
    else if (a->type->type == std::type_index(typeid(Meta_UpgradeType)))
      keys.emplace(static_cast<const Meta_UpgradeType*>(a->object)->UpgradeName, file);
    else if (a->type->type == std::type_index(typeid(SkinCatalog)))
      for (const SkinInfo& skin : static_cast<const SkinCatalog*>(a->object)->Skins)
        keys.emplace(skinOwnedKey(skin.SkinId), file);
  }
  return keys;
}

// Builds the whole map anew on each call, going through the data assets again. It only returns
// text; storing the key is left to the caller.
std::optional<std::string> unknownStoreKeyWarning(const std::string& key) {
  std::map<std::string, std::string> keys = knownStoreKeys();
  if (keys.count(key)) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& [name, reader] : keys) names.push_back(name);
  return "the game reads no key \"" + key + "\"" + suggestNames(key, names) + "; it is stored anyway";
}

}  // namespace ra
