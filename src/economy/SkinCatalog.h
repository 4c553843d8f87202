// The player's skins: a catalog of shirt and trouser materials bought with coins. The store keeps
// the worn skin under "Skin" (its SkinId, 0 the default) and each bought one as "SkinOwned<id>" 1;
// a skin that costs nothing is owned from the start. A purchase is one commit of the coins paid,
// the skin owned and the skin worn, so a crash keeps all three or none.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/render/Material.h"

namespace ra {

class StoreSystem;

struct SkinInfo {
  /// Shown on the skin's button.
  std::string SkinName;
  /// Its number in the store keys; unique within the catalog.
  int SkinId = 0;
  /// Coins to buy it (0: owned from the start).
  int Cost = 0;
  /// Worn in place of the default skin's shirt and trousers.
  MaterialRef Shirt;
  MaterialRef Pants;
};

class SkinCatalog {
 public:
  static constexpr const char* kWornKey = "Skin";
  /// Raised after the worn skin changed (bought or put on).
  static StaticEvent onSkinChanged;

  /// The first is the default skin: SkinId 0, free.
  std::vector<SkinInfo> Skins;

  const SkinInfo* find(int skinId) const;
  const SkinInfo& defaultSkin() const { return Skins.front(); }
};

/// "SkinOwned<id>".
std::string skinOwnedKey(int skinId);
bool skinOwned(const StoreSystem& store, const SkinInfo& skin);

/// The skin to show for what the store holds; an unknown or unowned stored skin gives the default
/// and a warning naming the stored value (empty when there is nothing to warn of).
struct WornSkin {
  const SkinInfo* skin = nullptr;
  std::string warning;
};
WornSkin wornSkin(const StoreSystem& store, const SkinCatalog& catalog);

enum class SkinPick { Worn, Bought, TooDear, Unknown, NotSaved };
/// Puts on an owned skin, or buys and puts on one the stored coins cover (one commit); too few
/// coins change nothing.
SkinPick buyOrWearSkin(StoreSystem& store, const SkinCatalog& catalog, int skinId);

}  // namespace ra
