// One level of an upgrade: the number shown, its price in the upgrade's cost item, what it grants
// and whether it has been bought.
#pragma once

namespace ra {

class Meta_UpgradeType;

struct UpgradeInfo {
  /// Level number shown on the button.
  int Level = 0;
  /// Price in the upgrade's cost item.
  int Cost = 0;
  /// What this level grants: applied through the upgrade type's Effect, shown on the meta screen.
  float Reward = 0;
  /// Bought, or authored as unlocked.
  bool isUnlocked = false;

  /// Unlocks this entry and charges its cost, when it is a locked entry of upgradeType's list.
  void UnlockUpgrade(Meta_UpgradeType& upgradeType);
};

}  // namespace ra
