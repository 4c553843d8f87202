#include "economy/Meta_Upgrade.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "economy/Meta_ItemType.h"
#include "economy/Meta_UpgradeType.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace ra {

namespace {
/// A Reward as the screen shows it: signed, at most two decimals, no trailing zeros ("+0.5", "+10").
std::string rewardText(float reward) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%+.2f", double(reward));
  std::string text = digits;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "+0" : text;
}
}  // namespace

void Meta_Upgrade::onCreate() {
  if (Meta_UpgradeType* type = UpgradeType()) type->ensureLoaded(engine());
  ItemAmountView::onCreate();
}

void Meta_Upgrade::CheckAndUpgrade() {
  Meta_UpgradeType* type = UpgradeType();
  if (!type || !type->CostType) {
    Log::error("Meta_Upgrade on \"" + node().path() + "\" needs an upgrade type with a CostType");
    return;
  }
  type->ensureLoaded(engine());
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

bool Meta_Upgrade::maxed() const {
  const Meta_UpgradeType* type = UpgradeType();
  return type && std::all_of(type->Upgrades.begin(), type->Upgrades.end(),
                             [](const UpgradeInfo& u) { return u.isUnlocked; });
}

bool Meta_Upgrade::affordable() const {
  Meta_UpgradeType* type = UpgradeType();
  return type && type->CostType && !maxed() && type->CostType->GetValue() >= type->GetNextUpgradeInfo().Cost;
}

void Meta_Upgrade::UpdateDisplay() {
  Meta_UpgradeType* type = UpgradeType();
  if (!type) return;
  type->ensureLoaded();
  // The owned level is the one the game applies; at the top the button says so instead of showing
  // the base level's cost as if the upgrade had been reset.
  const bool top = maxed();
  const UpgradeInfo& owned = type->reachedUpgradeInfo();
  const UpgradeInfo& next = type->GetNextUpgradeInfo();
  const int last = type->Upgrades.empty() ? owned.Level : type->Upgrades.back().Level;
  if (TextElement* cost = Cost_text.get()) cost->text = top ? std::string("MAX") : std::to_string(next.Cost);
  if (TextElement* level = level_text.get())
    level->text = "LEVEL " + std::to_string(owned.Level) + " OF " + std::to_string(last);
  if (TextElement* effect = effect_text.get()) {
    effect->text = rewardText(owned.Reward);
    if (!top) effect->text += " -> " + rewardText(next.Reward);
    effect->text += effectSuffix;
  }
  if (Image* buy = buy_image.get())
    buy->color = top ? maxedColor : affordable() ? affordableColor : unaffordableColor;
  if (Node* icon = cost_icon.get()) icon->setActive(!top);
}

}  // namespace ra
