// Analytic two-bone IK (shoulder, elbow, hand): the chain bends in the plane of the goal and the pole
// hint so that the hand reaches the goal, or points straight at it when it is out of reach. Pure
// math on world positions; the caller turns the bones by the returned rotations.
#pragma once
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace ra {

struct TwoBoneIkResult {
  /// World rotation to put in front of the upper bone's world rotation.
  Quaternion upperDelta;
  /// World rotation to put in front of the lower bone's world rotation after upperDelta is applied.
  Quaternion lowerDelta;
  Vector3 elbow;         ///< where the middle joint ends up (world)
  Vector3 hand;          ///< where the end ends up (world)
  bool reached = false;  ///< the goal was within reach, so hand == goal
};

/// Solves the chain root → mid → end for a world goal with a world pole hint (the elbow bends
/// toward the pole). Zero-length bones give identity rotations.
TwoBoneIkResult solveTwoBoneIk(Vector3 root, Vector3 mid, Vector3 end, Vector3 goal, Vector3 pole);

}  // namespace ra
