// A body that launches an enemy when it is swung into one of the enemy's limbs: the rope arm's
// grabbables (Draggable) are hitters. The enemies own this base so they need not know the arm.
#pragma once
#include "platform/core/Component.h"

namespace ra {

class EnemyHitter : public Component {};

}  // namespace ra
