// The swerve step both swerve modules share: the primary pointer's horizontal movement since the
// previous frame, in pixels, turned into a sideways offset from the node's position.
#pragma once
#include "platform/core/Vector.h"

namespace ra {

class Engine;
class Node;

/// The primary pointer's screen position in pixels, z = 0.
Vector3 mousePosition(Engine& engine);

/// Delta = mouse - lastMouseDelta; xMovement = sidewaysSpeed * Delta.x; DesiredPos = (xMovement,
/// 0, forward); transformPos = the node's position; RelativeDesiredPos = transformPos + DesiredPos.
struct SwerveStep {
  Vector3 Delta, DesiredPos, transformPos, RelativeDesiredPos;
  float xMovement = 0;
};
SwerveStep swerveStep(const Node& node, Vector3 mouse, Vector3 lastMouseDelta, float sidewaysSpeed,
                      float forward);

/// Takes this frame's swerve step into a module's fields of the same names, and marks it moving.
template <class Module>
void takeSwerveStep(Module& m, float forward) {
  const SwerveStep s =
      swerveStep(m.node(), mousePosition(m.engine()), m.lastMouseDelta, m.sidewaysSpeed, forward);
  m.Delta = s.Delta;
  m.xMovement = s.xMovement;
  m.DesiredPos = s.DesiredPos;
  m.transformPos = s.transformPos;
  m.RelativeDesiredPos = s.RelativeDesiredPos;
  m.isMoving = true;
}

}  // namespace ra
