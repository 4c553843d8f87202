#include "toolkit/SwerveInput.h"

#include "platform/core/Node.h"
#include "platform/input/InputSystem.h"

namespace ra {

Vector3 mousePosition(Engine& engine) { return {engine.subsystem<InputSystem>().input().pointerPosition(), 0}; }

SwerveStep swerveStep(const Node& node, Vector3 mouse, Vector3 lastMouseDelta, float sidewaysSpeed,
                      float forward) {
  SwerveStep s;
  s.Delta = mouse - lastMouseDelta;
  // Only the horizontal movement steers; the vertical part stays recorded in Delta.
  s.xMovement = sidewaysSpeed * s.Delta.x;
  s.DesiredPos = {s.xMovement, 0, forward};
  s.transformPos = node.position();
  s.RelativeDesiredPos = s.transformPos + s.DesiredPos;
  return s;
}

}  // namespace ra
