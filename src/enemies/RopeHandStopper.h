// What the level manager needs of the player's arm when the level is cleared. The rope arm's
// Player_Effects implements it, so the enemies need not know the arm (the arm knows the enemies).
#pragma once
#include "platform/core/Component.h"

namespace ra {

class RopeHandStopper : public Component {
 public:
  /// Called once when the last enemy has died: stops the arm and lets the character celebrate.
  virtual void DisableRopeHand() = 0;
};

}  // namespace ra
