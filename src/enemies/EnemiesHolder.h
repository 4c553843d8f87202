// The level's roster on a node above all its enemies: counts them at creation, shows "alive/total"
// and tells the level manager when the last one has reported its death. Counts only go down.
// Being the scene's LevelRoster, it also makes its scene a level to the game flow.
#pragma once
#include <vector>

#include "flow/LevelRoster.h"
#include "platform/core/Ref.h"

namespace ra {

class EnemyBrain;
class LevelManager;
class TextElement;

class EnemiesHolder : public LevelRoster {
 public:
  /// The nearest level manager among the ancestors; found at creation.
  Ref<LevelManager> lm;
  /// The enemies found at creation, in hierarchy order.
  std::vector<Ref<EnemyBrain>> AllEnemyBrains;
  /// The enemies found at creation that have not reported their death.
  std::vector<Ref<EnemyBrain>> AliveEnemyBrains;
  /// Shows the remaining count as "alive/total".
  Ref<TextElement> remainingText;
  /// Number of enemies found at creation.
  int maxCount = 0;

  /// Removes a dying enemy of this roster (once) and ends the level when none is left.
  void EnemyKilled(EnemyBrain* eb);

  void onCreate() override;

 private:
  void showCount();
};

}  // namespace ra
