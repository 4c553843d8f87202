#include "followers/Tesk_RotationController.h"

#include "platform/core/Node.h"

namespace ra {

void Tesk_RotationController::onFrame() {
  Node* target = toFollowRotator.get();
  if (!target) return;
  // Through the Euler angles, as the copy is defined: the same rotation, re-normalised.
  node().setRotation(Quaternion::euler(target->eulerAngles()));
}

}  // namespace ra
