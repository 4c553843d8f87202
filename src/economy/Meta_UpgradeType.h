// One kind of upgrade: an ordered list of levels bought one after another with one item type.
// The level reached is stored under UpgradeName; when the asset is first used in a run, the
// stored level unlocks the entries up to it again, so a restart keeps what was paid for.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/UpgradeInfo.h"

namespace ra {

class Meta_ItemType;
class Meta_UpgradesCollection;

class Meta_UpgradeType {
 public:
  /// Key in the persistent store.
  std::string UpgradeName;
  /// The item paid with.
  std::shared_ptr<Meta_ItemType> CostType;
  /// The levels in order; entry 0 is the base level. Never empty in loaded data.
  std::vector<UpgradeInfo> Upgrades;
  /// Index of the highest unlocked level above the base.
  int CurrentLevel = 0;
  /// Where purchases are announced; may be absent.
  std::shared_ptr<Meta_UpgradesCollection> UpgradesCollection;

  /// The first locked entry; entry 0 when every entry is unlocked.
  UpgradeInfo& GetNextUpgradeInfo();
  /// The entry just below the first locked one above the base; entry 0 when none above is locked.
  UpgradeInfo& GetCurrentUpgradeInfo();
  /// Recomputes CurrentLevel from the flags, stores it and announces it.
  void UpdateCurrentLevel();
  /// The level UpdateCurrentLevel would set: the highest unlocked entry above the base, else
  /// CurrentLevel as it is.
  int levelFromFlags() const;
  /// Takes a level the caller has stored under UpgradeName and announces it.
  void noteStoredLevel(int level);
  /// The level whose Reward the game applies: GetCurrentUpgradeInfo, except that a type with
  /// every level bought gives its last entry (GetCurrentUpgradeInfo falls back to the base there,
  /// which would take the whole reward away from a player who bought everything).
  UpgradeInfo& reachedUpgradeInfo();

  /// The asset's load step, run once per run when a live engine first needs it: restores the
  /// stored level's flags, then UpdateCurrentLevel. Every user calls this before reading.
  void ensureLoaded();
  bool loaded() const { return loaded_; }

 private:
  UpgradeInfo& entry(size_t i);

  bool loaded_ = false;
  UpgradeInfo missing_;  // stands in for entry 0 of a list built empty in code
};

}  // namespace ra
