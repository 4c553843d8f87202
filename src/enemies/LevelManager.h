// The level's manager on a node above the roster and the player's character: when the roster has
// no living enemy left it stops the rope arm, lets the character celebrate and asks the level
// screen for the finished sequence. A gunman's shot that reaches the player loses the level
// instead: the level screen's failed sequence, and a clear after that changes nothing.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "enemies/RopeHandStopper.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace ra {

class LevelManager : public Component {
 public:
  /// The player's effects (the rope arm's Player_Effects), the first on this node or below; found
  /// at creation.
  Ref<RopeHandStopper> pe;
  /// Nodes the finished panel would show through (a tutorial hint); switched off at the level end.
  std::vector<Ref<Node>> hideWhenFinished;

  /// Logs "onLevelEnded", stops the rope arm and starts the level screen's finished sequence
  /// (won, after 1 second).
  void onLevelEnded();
  /// Logs "onLevelFailed", saddens the player's face and starts the level screen's failed
  /// sequence (after 1 second); once per level, and never after the level was cleared.
  void onLevelFailed();
  /// The level has been lost.
  bool failed() const { return failed_; }

  void onCreate() override;

 private:
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace ra
