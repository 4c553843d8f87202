#include "camera/Tesk_AlwaysFacingCamera.h"

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace ra {

void Tesk_AlwaysFacingCamera::UpdateRotation() {
  if (!shouldLook) return;
  Camera* cam = Camera::main(engine());
  if (!cam) return;
  Vector3 towards = cam->node().position();
  // A camera at the origin gives no direction; keep the facing of the last frame.
  if (towards.sqrLength() < 1e-12f) return;
  Quaternion facing = Quaternion::lookRotation(towards, Vector3::up());
  node().setRotation(facing * Quaternion::euler(LookVector));
}

}  // namespace ra
