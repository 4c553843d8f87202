/*
 * A press whose ray hits this node's collider starts a drag, held frames move the node, and the
 * first frame without the pointer held ends it. The press stores the node's screen depth and the
 * grab offset; later frames convert the pointer at that same depth and add the offset, so the node
 * does not jump to the pointer.
 */
#include "toolkit/TeskMovementDragger.h"

#include "debug/TeskUtilities.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace ra {

void TeskMovementDragger::onFrame() {
  const Input& in = engine().subsystem<InputSystem>().input();
  if (in.pointerDown() && pressedOnMe()) {
    OnMouseDown();
    dragging_ = true;
  } else if (dragging_ && in.pointerHeld()) {
    OnMouseDrag();
  }
  if (!in.pointerHeld()) dragging_ = false;
}

bool TeskMovementDragger::pressedOnMe() const {
  Camera* cam = TeskUtilities::MainCamera();
  if (!cam) return false;
  RaycastHit hit;
  Ray ray = cam->screenPointToRay(engine().subsystem<InputSystem>().input().pointerPosition());
  // Trigger colliders and every layer take part, so a hit reported on another node's collider
  // keeps this one from being grabbed.
  if (!engine().subsystem<PhysicsWorld>().raycast(ray, hit, PhysicsWorld::kInfinity, ~0u, TriggerInteraction::Collide))
    return false;
  Collider* c = hit.collider.get();
  return c && &c->node() == &node();
}

bool TeskMovementDragger::pointerWorld(Vector3& out) const {
  Camera* cam = TeskUtilities::MainCamera();
  if (!cam) return false;
  Vector2 p = engine().subsystem<InputSystem>().input().pointerPosition();
  out = cam->screenToWorldPoint({p.x, p.y, screenPoint.z});
  return true;
}

void TeskMovementDragger::OnMouseDown() {
  Camera* cam = TeskUtilities::MainCamera();
  if (!cam) return;
  // Must come before pointerWorld, which reads the depth from screenPoint.z.
  screenPoint = cam->worldToScreenPoint(node().position());
  Vector3 p;
  if (pointerWorld(p)) offset = node().position() - p;
}

void TeskMovementDragger::OnMouseDrag() {
  Vector3 p;
  if (!pointerWorld(p)) return;
  node().setPosition(ZAxis ? Vector3{p.x + offset.x, 0, p.z + offset.z} : p + offset);
}

}  // namespace ra
