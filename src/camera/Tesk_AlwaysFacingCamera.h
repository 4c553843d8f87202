// Turns its node toward the main camera after all updates, for signs and labels in the world. The
// facing depends only on the camera's position taken as a direction from the world origin, not on
// the node's own position.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace ra {

class Tesk_AlwaysFacingCamera : public Component {
 public:
  /// Nothing happens while false.
  bool shouldLook = false;
  /// Extra rotation (Euler degrees) applied in the facing rotation's frame.
  Vector3 LookVector;

  void UpdateRotation();

  void onAfterFrame() override { UpdateRotation(); }
};

}  // namespace ra
