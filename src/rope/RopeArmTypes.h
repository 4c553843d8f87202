// Registration of the rope arm's controller, settings, drag point and player effects with the data
// registry, under the field names scene files use.
#pragma once

namespace ra {

/// Registers RopeHandLogic, RopeHandSettings, Player_DragPointHandler and Player_Effects. Idempotent.
void registerRopeArmTypes();

}  // namespace ra
