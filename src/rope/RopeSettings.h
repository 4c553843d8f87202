// Applies a set of rope settings to one rope before its first frame: blueprint thickness and
// resolution (written into the shared blueprint, not generated again), self and surface
// collisions, drawn thickness and the rope node's layer. The rope leaves its solver for the change
// and joins it again.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ropesim/Rope.h"

namespace ra {

class RopeSettings : public Component {
 public:
  /// The rope the settings go to; unset: SetRopeData does nothing.
  Ref<Rope> rope;
  /// Particle spacing as a multiple of the blueprint thickness (spacing = resolution × thickness), > 0.
  float RopeResoluion = 0.5f;
  /// Particle radius of the blueprint, world units, > 0.
  float RopeBlueprintThickness = 0.1f;
  /// Whether the rope's particles collide with each other (not with their near neighbours).
  bool RopeSelfCollisions = false;
  /// Whether collisions use the segments between particles rather than the particles alone.
  bool RopeSurfaceCollisions = false;
  /// Drawn tube radius over the particle radius (a factor, 1 draws the particles' size).
  float RopeMeshThickessScale = 1;
  /// Physics layer of the rope's node, 0..31.
  int RopeLayer = 0;

  /// Writes the settings into the rope, its shared blueprint (used from its next generation) and
  /// its tube renderer, taking the rope out of its solver meanwhile.
  void SetRopeData();

  void onFirstFrame() override { SetRopeData(); }
};

}  // namespace ra
