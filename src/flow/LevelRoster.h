// What makes a scene a level to the game flow: a roster of the enemies to clear. The enemies'
// roster is one, so the flow knows a level without knowing enemies (they know the flow).
#pragma once
#include "platform/core/Component.h"

namespace ra {

class LevelRoster : public Component {};

}  // namespace ra
