// One kind of upgrade: an ordered list of levels bought one after another with one item type.
// The level reached is stored under UpgradeName; when the asset is first used in a run, the
// stored level unlocks the entries up to it again, so a restart keeps what was paid for.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/UpgradeInfo.h"

namespace ra {

class StoreSystem;

class Engine;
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

  /// The asset's load step, run once per engine when it first needs it: restores the stored
  /// level's flags from that engine's store, then UpdateCurrentLevel; from then on the type
  /// stores into that engine's store. Every user calls this before reading. The asset is shared
  /// by the process, its flags are run state: an engine after another starts again from the
  /// flags as authored.
  void ensureLoaded(Engine& engine);
  /// The same for the current engine; nothing without one.
  void ensureLoaded();
  bool loadedFor(const Engine& engine) const;
  /// The store of the run the flags belong to (the current engine's before any load); null
  /// without an engine (checking assets offline).
  StoreSystem* runStore() const;

 private:
  UpgradeInfo& entry(size_t i);

  uint64_t loadedFor_ = 0;      // Engine::id of the run the flags belong to, 0 before any
  std::vector<bool> authored_;  // the flags as loaded from the file
  int authoredLevel_ = 0;       // and CurrentLevel
  UpgradeInfo missing_;  // stands in for entry 0 of a list built empty in code
};

}  // namespace ra
