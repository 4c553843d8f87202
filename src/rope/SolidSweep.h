// Moves through the level's solid geometry the way a body would: a box is swept from where it is
// toward where it should go, stops on the first solid it meets and slides along that surface for
// the rest of the move. A solid (isSolid: a static or kinematic collider that is not a trigger) is
// taken as its world bounds (exact for the axis-aligned boxes levels are built of). Touching is not
// inside.
// A box that starts inside a solid may move only so that its overlap with it does not grow, so it
// can always come out and never goes deeper.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSettings.h"

namespace ra {

class Node;
class PhysicsWorld;

/// Which colliders a sweep treats as solid.
struct SolidFilter {
  uint32_t layers = kAllLayers;
  /// Colliders on these nodes or below them are passed through: what the swept box carries.
  std::vector<const Node*> passThrough;
};

/// Where a box of half size `half` centred at `from` ends up when moved toward `to` against the
/// solids the filter lets in.
Vector3 sweepSolid(PhysicsWorld& world, Vector3 from, Vector3 to, Vector3 half, const SolidFilter& filter);

/// A box of half size `half` at `at` overlaps a solid the filter lets in (touching does not count).
bool insideSolid(PhysicsWorld& world, Vector3 at, Vector3 half, const SolidFilter& filter);

/// The same sweep against given solid boxes (world bounds).
Vector3 sweepBoxes(std::span<const Bounds> solids, Vector3 from, Vector3 to, Vector3 half);

/// How deep a box of half size `half` at `at` is inside `solid`: the shortest move that takes it
/// out along one axis; 0 when outside or touching.
float overlapDepth(const Bounds& solid, Vector3 at, Vector3 half);

}  // namespace ra
