/*
 * Switches the skins panel's node on and off and keeps its coin text equal to the stored coins,
 * listening from creation to destruction whether or not the panel is open.
 */
#include "economy/Meta_SkinShop.h"

#include <algorithm>
#include <string>

#include "economy/CoinManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/TextElement.h"

namespace ra {

void Meta_SkinShop::onCreate() {
  coins_ = EventConnection(CoinManager::onCoinsUpdated, [this] { UpdateCoins(); });
  UpdateCoins();
}

void Meta_SkinShop::onDestroy() { coins_.disconnect(); }

void Meta_SkinShop::OpenSkins() {
  // Refreshed before the panel appears, so it opens with the current count.
  UpdateCoins();
  if (Node* n = SkinsCanvas.get()) n->setActive(true);
}

void Meta_SkinShop::CloseSkins() {
  if (Node* n = SkinsCanvas.get()) n->setActive(false);
}

void Meta_SkinShop::UpdateCoins() {
  // Limits the shown number to the wallet's range: a stored -5 reads "0 COINS".
  const int coins = std::clamp(engine().subsystem<StoreSystem>().getInt(CoinManager::kCoinsKey, 0), 0,
                               CoinManager::kMaxCoins);
  if (TextElement* t = coins_text.get()) t->text = std::to_string(coins) + " COINS";
}

}  // namespace ra
