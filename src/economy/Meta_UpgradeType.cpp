/*
 * Tracks which levels of an upgrade are bought, as flags in Upgrades plus one stored number under
 * UpgradeName. ensureLoaded must run first for an engine: it rebuilds the flags from that number
 * and selects the store that later writes use. A purchase then goes through UnlockUpgrade, which
 * sets the flag, commits level and payment together, and only then notifies listeners.
 */
#include "economy/Meta_UpgradeType.h"

#include <algorithm>

#include "economy/EconomyStore.h"
#include "economy/Meta_ItemType.h"
#include "economy/Meta_UpgradesCollection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/StoreSystem.h"

namespace ra {

// An index past the end gets a blank spare, reset on each such call, so callers can hold a
// reference even when Upgrades is empty.
UpgradeInfo& Meta_UpgradeType::entry(size_t i) {
  if (i < Upgrades.size()) return Upgrades[i];
  missing_ = UpgradeInfo{};
  return missing_;
}

// With everything unlocked this falls back to the base entry, which UnlockUpgrade refuses because
// it is already unlocked.
UpgradeInfo& Meta_UpgradeType::GetNextUpgradeInfo() {
  for (UpgradeInfo& info : Upgrades)
    if (!info.isUnlocked) return info;
  return entry(0);
}

// Finds the entry just before the first locked one: unlocked, unlocked, locked gives index 1. When
// nothing above the base is locked it returns the base, which is why reachedUpgradeInfo handles
// the top level itself.
UpgradeInfo& Meta_UpgradeType::GetCurrentUpgradeInfo() {
  for (size_t i = 0; i + 1 < Upgrades.size(); ++i)
    if (!Upgrades[i + 1].isUnlocked) return Upgrades[i];
  return entry(0);
}

UpgradeInfo& Meta_UpgradeType::reachedUpgradeInfo() {
  bool allAboveBase = std::all_of(Upgrades.begin() + (Upgrades.empty() ? 0 : 1), Upgrades.end(),
                                  [](const UpgradeInfo& u) { return u.isUnlocked; });
  return allAboveBase && !Upgrades.empty() ? Upgrades.back() : GetCurrentUpgradeInfo();
}

// The highest unlocked index wins, even over a gap; index 0 is not examined. With none unlocked
// above the base, CurrentLevel stands.
int Meta_UpgradeType::levelFromFlags() const {
  for (size_t i = Upgrades.size(); i-- > 1;)
    if (Upgrades[i].isUnlocked) return int(i);
  return CurrentLevel;
}

void Meta_UpgradeType::noteStoredLevel(int level) {
  CurrentLevel = level;
  if (UpgradesCollection) UpgradesCollection->UpgradeExecured();
}

void Meta_UpgradeType::UpdateCurrentLevel() {
  const int level = levelFromFlags();
  if (StoreSystem* store = runStore()) store->setInt(UpgradeName, level);
  noteStoredLevel(level);
}

StoreSystem* Meta_UpgradeType::runStore() const { return economyStore(loadedFor_); }

void Meta_UpgradeType::ensureLoaded() {
  if (Engine* engine = Engine::current()) ensureLoaded(*engine);
}

bool Meta_UpgradeType::loadedFor(const Engine& engine) const { return loadedFor_ == engine.id(); }

void Meta_UpgradeType::ensureLoaded(Engine& engine) {
  if (loadedFor(engine)) return;
  // The first load saves the authored flags and level. A load for another engine restores them, so
  // purchases from the previous engine's store do not carry over.
  if (loadedFor_ == 0) {
    for (const UpgradeInfo& u : Upgrades) authored_.push_back(u.isUnlocked);
    authoredLevel_ = CurrentLevel;
  } else {
    for (size_t i = 0; i < Upgrades.size() && i < authored_.size(); ++i)
      Upgrades[i].isUnlocked = authored_[i];
    CurrentLevel = authoredLevel_;
  }
  // Set before UpdateCurrentLevel, because runStore picks the store by this id.
  loadedFor_ = engine.id();
  StoreSystem* store = &engine.subsystem<StoreSystem>();
  // The flags are run state, but the items paid for them stay spent: the stored level says how
  // many entries above the base were bought in earlier runs.
  if (store->hasKey(UpgradeName)) {
    int highest = std::max(int(Upgrades.size()) - 1, 0);
    // With four entries, a stored 7 unlocks up to index 3 and a stored -2 unlocks nothing.
    int bought = std::clamp(store->getInt(UpgradeName), 0, highest);
    for (int i = 1; i <= bought; ++i) Upgrades[size_t(i)].isUnlocked = true;
  }
  UpdateCurrentLevel();
}

// Does not check that the player can pay; CheckAndUpgrade does so beforehand.
void UpgradeInfo::UnlockUpgrade(Meta_UpgradeType& upgradeType) {
  auto& list = upgradeType.Upgrades;
  // Matched by address, so this must be the element inside Upgrades; a copy is ignored.
  bool inList = std::any_of(list.begin(), list.end(), [this](const UpgradeInfo& u) { return &u == this; });
  if (!inList || isUnlocked) return;
  // Set before the commit because levelFromFlags reads it. Buying index 2 for 30 with 45 items
  // commits level 2 and 15 left.
  isUnlocked = true;
  // The level and the payment are one commit: stored one after the other, a kill or a failed
  // write between them would leave the upgrade bought and the items unspent.
  const int level = upgradeType.levelFromFlags();
  Meta_ItemType* cost = upgradeType.CostType.get();
  const int left = cost ? cost->amountAfterDeducting(Cost) : 0;
  StoreSystem* store = upgradeType.runStore();
  // Without a store the purchase counts as kept and lives in memory only.
  const bool kept = !store || (cost ? store->commit({StoreWrite::set(upgradeType.UpgradeName, level),
                                                     StoreWrite::set(cost->ItemName, left)})
                                    : store->commit({StoreWrite::set(upgradeType.UpgradeName, level)}));
  if (!kept) {
    isUnlocked = false;  // the store has logged why; nothing was bought
    return;
  }
  Log::log("unlocked");
  // The item event comes last, so buttons redrawing on it see the new level as well as the new
  // amount.
  upgradeType.noteStoredLevel(level);
  if (cost) cost->noteStored(left);
}

}  // namespace ra
