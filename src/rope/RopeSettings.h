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
  Ref<Rope> rope;
  float RopeResoluion = 0.5f;
  float RopeBlueprintThickness = 0.1f;
  bool RopeSelfCollisions = false;
  bool RopeSurfaceCollisions = false;
  float RopeMeshThickessScale = 1;
  int RopeLayer = 0;

  void SetRopeData();

  void onFirstFrame() override { SetRopeData(); }
};

}  // namespace ra
