// Where the bot leads the arm's tip when it cannot go straight to what it reaches for: a path of
// points on a grid over the level's plane, each leg clear of solids for the tip's box, every point
// within the arm's reach and usable for a finger (on screen).
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Vector.h"
#include "rope/SolidSweep.h"

namespace ra {

class PhysicsWorld;

struct TipRouteQuery {
  Vector3 tip;     ///< where the tip is
  Vector3 target;  ///< where it should get to
  Vector3 reachCentre;
  float reach = 0;  ///< how far from reachCentre the tip may go (world units)
  float tipHalf = 0.05f;
  SolidFilter solids;
  /// Whether a point may be on the path besides being free and in reach (on screen, say).
  std::function<bool(Vector3)> allowed;
};

/// The tip can be swept from `from` straight to `to`.
bool tipWayClear(PhysicsWorld& world, const TipRouteQuery& q, Vector3 from, Vector3 to);

/// A short path from the tip to the target (the target last, the tip not included); false when
/// there is none on the grid.
bool planTipPath(PhysicsWorld& world, const TipRouteQuery& q, std::vector<Vector3>& path);

}  // namespace ra
