// Registration of the physics components and their fields with the type registry, by the names
// scene files use.
#pragma once

namespace ra {

/// Registers RigidBody, the colliders, the joints and the 2D components. Call once at start-up.
void registerPhysicsTypes();

}  // namespace ra
