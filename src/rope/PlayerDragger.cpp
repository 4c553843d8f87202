#include "rope/PlayerDragger.h"

#include <cmath>

#include "debug/TeskDebugUtils.h"
#include "debug/TeskUtilities.h"
#include "enemies/EnemyBrain.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "rope/Draggable.h"
#include "rope/SolidSweep.h"

namespace ra {

bool PlayerDragger::pointerWorldPoint(float depth, Vector3& out) const {
  Camera* cam = TeskUtilities::MainCamera();
  if (!cam) return false;
  Vector2 p = engine().subsystem<InputSystem>().input().pointerPosition();
  out = cam->screenToWorldPoint({p.x, p.y, depth});
  return true;
}

Draggable* PlayerDragger::DetectObject() {
  Camera* cam = TeskUtilities::MainCamera();
  Vector2 pointer = engine().subsystem<InputSystem>().input().pointerPosition();
  Log::log("detecting");
  // Without a camera there is no ray to cast; the selection stays as a missed ray would leave it.
  if (!cam) return nullptr;
  Ray ray = cam->screenPointToRay(pointer);
  RaycastHit hit;
  if (!engine().subsystem<PhysicsWorld>().raycast(ray, hit)) return nullptr;
  Collider* hitCollider = hit.collider.get();
  if (!hitCollider) return nullptr;
  Draggable* found = hitCollider->node().getComponent<Draggable>();
  if (!found) return nullptr;
  // The F1 debug view shows what the pointer's ray caught.
  Bounds caught = hitCollider->bounds();
  TeskDebugUtils::DrawBox(caught.center, caught.extents, Quaternion::identity(), Color::yellow());

  Vector3 position = found->node().position();
  screenPoint = cam->worldToScreenPoint(position);
  Vector3 under = cam->screenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
  CurrentOffset = position - under;
  CurrentDetectedObject = found;
  return found;
}

void PlayerDragger::DragObject() {
  Draggable* held = CurrentDetectedObject.get();
  if (!held) return;
  Vector3 under;
  if (!pointerWorldPoint(screenPoint.z, under)) return;
  Node& n = held->node();
  // The level is played on its plane: the object keeps its world z. Under a tilted camera a fixed
  // depth is a tilted plane, and an enemy dropped off the level's plane could never be caught
  // again by the tip, which works on that plane.
  if (Camera* cam = TeskUtilities::MainCamera()) {
    Ray ray = cam->screenPointToRay(engine().subsystem<InputSystem>().input().pointerPosition());
    float z = n.position().z - CurrentOffset.z;
    if (std::fabs(ray.direction.z) > 1e-4f) {
      float t = (z - ray.origin.z) / ray.direction.z;
      if (t > 0) under = ray.origin + ray.direction * t;
    }
  }
  Vector3 want = under + CurrentOffset;
  if (reachRadius_ > 0) {
    Vector3 out = want - reachCenter_;
    if (out.length() > reachRadius_) want = reachCenter_ + out.normalized() * reachRadius_;
  }
  const Vector3 from = n.position();
  // The collider's box goes where the node goes; solids stop the box. Held, the object is
  // kinematic itself (an enemy's limbs too): the sweep passes through what it carries.
  Vector3 half = held->col ? held->col->bounds().extents : Vector3::zero();
  Vector3 centre = held->col ? held->col->bounds().center : from;
  Vector3 to = want;
  if (half.x > 0 && half.y > 0 && half.z > 0) {
    SolidFilter filter{solidLayers.value, held->carriedNodes()};
    to =
        from + (sweepSolid(engine().subsystem<PhysicsWorld>(), centre, centre + (want - from), half, filter) -
                centre);
  }
  // Sliding along a surface must not carry it off its plane either.
  to.z = want.z;
  n.setPosition(to);
  if (EnemyBrain* brain = held->getComponent<EnemyBrain>()) brain->CarryRagdoll(to - from);
}

void PlayerDragger::ResetSelectedObject() {
  if (Draggable* held = CurrentDetectedObject.get(); held && held->isBeingDragged()) {
    held->setIsBeingDragged(false);
    // A carried ragdoll goes back to the simulation with its root, whoever let go of it.
    if (EnemyBrain* brain = held->getComponent<EnemyBrain>()) brain->EndCarry();
  }
  CurrentDetectedObject.reset();
  Log::log("reset drag");
}

}  // namespace ra
