/*
 * Draws one skin's state from the store and catalog, and turns a press into a purchase or a change
 * of skin. After a press the button does not redraw itself directly: it raises the shared events,
 * and its own subscriptions bring it back to UpdateDisplay along with the other live buttons.
 */
#include "economy/Meta_SkinButton.h"

#include <algorithm>

#include "economy/CoinManager.h"
#include "economy/SkinCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace ra {

void Meta_SkinButton::onCreate() {
  coins_ = EventConnection(CoinManager::onCoinsUpdated, [this] { UpdateDisplay(); });
  skin_ = EventConnection(SkinCatalog::onSkinChanged, [this] { UpdateDisplay(); });
  UpdateDisplay();
}

void Meta_SkinButton::onDestroy() {
  coins_.disconnect();
  skin_.disconnect();
}

void Meta_SkinButton::BuyOrWear() {
  if (!Catalog) return;
  SkinPick pick = buyOrWearSkin(engine().subsystem<StoreSystem>(), *Catalog, SkinId);
  if (pick == SkinPick::Bought) {
    if (CoinManager* wallet = CoinManager::coinManager.get(engine()))
      wallet->CoinsCount();  // shows the count
    CoinManager::onCoinsUpdated.raise();
  }
  // Wearing a skin also changes the button that showed WORN until now, so all listening buttons
  // must redraw.
  if (pick == SkinPick::Bought || pick == SkinPick::Worn) SkinCatalog::onSkinChanged.raise();
}

void Meta_SkinButton::UpdateDisplay() {
  const SkinInfo* skin = Catalog ? Catalog->find(SkinId) : nullptr;
  // With no catalog or an unknown SkinId, the texts and colours stay as they were.
  if (!skin) return;
  const StoreSystem& store = engine().subsystem<StoreSystem>();
  const bool owned = skinOwned(store, *skin);
  // Compares addresses, so both lookups must yield the entry inside the same catalog.
  const bool worn = wornSkin(store, *Catalog).skin == skin;
  // Read from the store, so the colour is right even without a live wallet.
  const int coins = std::clamp(store.getInt(CoinManager::kCoinsKey, 0), 0, CoinManager::kMaxCoins);
  if (TextElement* t = name_text.get()) t->text = skin->SkinName;
  if (TextElement* t = status_text.get())
    t->text = worn    ? std::string("WORN")
              : owned ? std::string("WEAR")
                      : std::to_string(skin->Cost) + " COINS";
  if (Image* i = swatch.get(); i && skin->Shirt) i->color = skin->Shirt->color();
  // Worn is tested before owned, and price comes last. For a skin not owned, 100 coins against a
  // Cost of 100 count as affordable, 99 do not.
  if (Image* i = buy_image.get())
    i->color = worn                  ? wornColor
               : owned               ? ownedColor
               : coins >= skin->Cost ? affordableColor
                                     : unaffordableColor;
}

}  // namespace ra
