/*
 * Keeps two lists, one of the enemies found at creation and one of those still alive. Each
 * accepted death report shrinks the living list, refreshes the counter text and, once the list is
 * empty, ends the level.
 */
#include "enemies/EnemiesHolder.h"

#include <algorithm>
#include <string>

#include "enemies/EnemyBrain.h"
#include "enemies/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/TextElement.h"

namespace ra {

namespace {
bool holds(const std::vector<Ref<EnemyBrain>>& list, const EnemyBrain* eb) {
  return std::any_of(list.begin(), list.end(), [eb](const Ref<EnemyBrain>& r) { return r.get() == eb; });
}
}  // namespace

void EnemiesHolder::onCreate() {
  lm = node().getComponentInParent<LevelManager>();
  AllEnemyBrains.clear();
  for (EnemyBrain* eb : node().getComponentsInChildren<EnemyBrain>()) AllEnemyBrains.emplace_back(eb);
  AliveEnemyBrains = AllEnemyBrains;
  maxCount = int(AllEnemyBrains.size());
  showCount();
}

void EnemiesHolder::showCount() {
  if (remainingText)
    remainingText->text = std::to_string(AliveEnemyBrains.size()) + "/" + std::to_string(maxCount);
}

void EnemiesHolder::EnemyKilled(EnemyBrain* eb) {
  // A second report of the same death stops here, so the level end cannot be triggered twice by
  // one enemy.
  if (!eb || !holds(AllEnemyBrains, eb) || !holds(AliveEnemyBrains, eb)) return;
  std::erase_if(AliveEnemyBrains, [eb](const Ref<EnemyBrain>& r) { return r.get() == eb; });
  showCount();
  Log::log("remaining Enemies = " + std::to_string(AliveEnemyBrains.size()));
  // Kept last because ending the level may tear down this roster; nothing here touches members
  // afterwards.
  if (AliveEnemyBrains.empty() && lm) lm->onLevelEnded();
}

}  // namespace ra
