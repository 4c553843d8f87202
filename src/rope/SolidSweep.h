// Moves through the level's solid geometry the way a body would: a box is swept from where it is
// toward where it should go, stops just short of the first solid collider on the given layers and
// slides along that surface for the rest of the move. Colliders the box already overlaps at the
// start are not hit, so something pushed inside a wall can always come out.
#pragma once
#include <cstdint>

#include "platform/core/Vector.h"

namespace ra {

class PhysicsWorld;

/// Gap (world units) kept between a swept box and the surface it stops at; twice it is more than
/// the physics margins of the swept box and the wall, inside which a sweep does not register.
inline constexpr float kSweepSkin = 0.05f;

/// Where a box of half size `half` centred at `from` ends up when moved toward `to` against the
/// colliders of `layerMask` (triggers ignored).
Vector3 sweepSolid(PhysicsWorld& world, Vector3 from, Vector3 to, Vector3 half, uint32_t layerMask);

}  // namespace ra
