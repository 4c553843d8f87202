// Registration of the rope length tool (RopeSettings, RopeBrain, RopePoint) with the data registry.
#pragma once

namespace ra {

/// Registers the rope length tool's components. Idempotent.
void registerRopeToolTypes();

}  // namespace ra
