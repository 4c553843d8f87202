#include "economy/Meta_Upgrade.h"

#include <string>

#include "economy/Meta_ItemType.h"
#include "economy/Meta_UpgradeType.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/TextElement.h"

namespace ra {

void Meta_Upgrade::onCreate() {
  if (Meta_UpgradeType* type = UpgradeType()) type->ensureLoaded();
  changed_ = EventConnection(Meta_ItemType::onCollectionChanged, [this] { UpdateDisplay(); });
}

void Meta_Upgrade::onEnable() { UpdateDisplay(); }

void Meta_Upgrade::onDestroy() { changed_.disconnect(); }

void Meta_Upgrade::CheckAndUpgrade() {
  Meta_UpgradeType* type = UpgradeType();
  if (!type || !type->CostType) {
    Log::error("Meta_Upgrade on \"" + node().path() + "\" needs an upgrade type with a CostType");
    return;
  }
  type->ensureLoaded();
  UpgradeInfo& next = type->GetNextUpgradeInfo();
  int have = type->CostType->GetValue();
  if (have < next.Cost) {
    Log::log("Purchase Failed cost = " + std::to_string(next.Cost) + " count = " + std::to_string(have));
    return;
  }
  next.UnlockUpgrade(*type);
  if (!next.isUnlocked) return;  // the purchase could not be saved (logged): nothing was bought
  Log::log("purchased");
}

void Meta_Upgrade::UpdateDisplay() {
  Meta_UpgradeType* type = UpgradeType();
  if (!type) return;
  const UpgradeInfo& next = type->GetNextUpgradeInfo();
  if (TextElement* cost = Cost_text.get()) cost->text = std::to_string(next.Cost);
  if (TextElement* level = level_text.get()) level->text = "LEVEL " + std::to_string(next.Level);
}

}  // namespace ra
