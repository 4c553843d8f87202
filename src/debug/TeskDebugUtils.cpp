/*
 * Draws wireframe boxes and box casts as coloured debug lines. The drawing calls build Box values
 * from a centre, half extents and a rotation, then join their corners through one line helper.
 * Separately, a shared holder node is created on demand and kept in a static reference that can
 * outlast the scene or engine it came from, so it is checked on each use.
 */
#include "debug/TeskDebugUtils.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/DebugLines.h"

namespace ra {

Ref<Node> TeskDebugUtils::_DebugTransform;

namespace {
// Gives a zero vector for lengths up to 0.00001, which avoids dividing by zero; a cast with no
// direction then stays at its origin.
Vector3 unit(Vector3 v) {
  float len = v.length();
  return len > 0.00001f ? v / len : Vector3{};
}

void line(Vector3 a, Vector3 b, Color color) { DebugLines::line(a, b, color); }
}  // namespace

// Corners are offsets from the centre, with front on the negative z side: half extents (1, 2, 3)
// put localFrontTopLeft at (-1, 2, -3).
TeskDebugUtils::Box::Box(Vector3 origin_, Vector3 h)
    : localFrontTopLeft{-h.x, h.y, -h.z},
      localFrontTopRight{h.x, h.y, -h.z},
      localFrontBottomLeft{-h.x, -h.y, -h.z},
      localFrontBottomRight{h.x, -h.y, -h.z},
      origin(origin_) {}

// The delegated constructor must lay out the unrotated corners first, since Rotate turns whatever
// they hold.
TeskDebugUtils::Box::Box(Vector3 origin_, Vector3 halfExtents, Quaternion orientation) : Box(origin_, halfExtents) {
  Rotate(orientation);
}

// The pivot is zero because the corners are relative to the centre, so origin itself does not
// move. Calls add up: a second one turns the already rotated corners.
void TeskDebugUtils::Box::Rotate(Quaternion orientation) {
  for (Vector3* corner : {&localFrontTopLeft, &localFrontTopRight, &localFrontBottomLeft, &localFrontBottomRight})
    *corner = RotatePointAroundPivot(*corner, Vector3{}, orientation);
}

// Needs a current engine. The node is reused between calls, so callers should fetch it each time
// and not keep the reference across a scene change.
Node& TeskDebugUtils::DebugTransform() {
  Engine* engine = Engine::current();
  assert(engine && "debug drawing needs a running engine");
  Node* held = _DebugTransform.get();
  // A holder queued for destruction (its scene is going) or of another engine counts as gone.
  if (!held || held->destroyQueued() || &held->engine() != engine) {
    held = &engine->createNode("Debug Holder");
    _DebugTransform = held;
  }
  return *held;
}

// Moves the pivot to zero, rotates and moves back. A half turn about y around pivot (1, 0, 0)
// takes (2, 0, 0) to (0, 0, 0).
Vector3 TeskDebugUtils::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Quaternion rotation) {
  return pivot + rotation * (point - pivot);
}

// The direction's length does not matter: (0, 0, 5) with distance 2 moves the centre by (0, 0, 2).
Vector3 TeskDebugUtils::CastCenterOnCollision(Vector3 origin, Vector3 direction, float hitInfoDistance) {
  return origin + unit(direction) * hitInfoDistance;
}

// Twelve edges: four around the front face, four around the back and four joining them.
void TeskDebugUtils::DrawBox(const Box& b, Color color) {
  line(b.frontTopLeft(), b.frontTopRight(), color);
  line(b.frontTopRight(), b.frontBottomRight(), color);
  line(b.frontBottomRight(), b.frontBottomLeft(), color);
  line(b.frontBottomLeft(), b.frontTopLeft(), color);
  line(b.backTopLeft(), b.backTopRight(), color);
  line(b.backTopRight(), b.backBottomRight(), color);
  line(b.backBottomRight(), b.backBottomLeft(), color);
  line(b.backBottomLeft(), b.backTopLeft(), color);
  line(b.frontTopLeft(), b.backTopLeft(), color);
  line(b.frontTopRight(), b.backTopRight(), color);
  line(b.frontBottomRight(), b.backBottomRight(), color);
  line(b.frontBottomLeft(), b.backBottomLeft(), color);
}

void TeskDebugUtils::DrawBox(Vector3 origin, Vector3 halfExtents, Quaternion orientation, Color color) {
  DrawBox(Box(origin, halfExtents, orientation), color);
}

void TeskDebugUtils::DrawBoxCastOnHit(Vector3 origin, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                                      float hitInfoDistance, Color color) {
  DrawBox(Box(CastCenterOnCollision(origin, direction, hitInfoDistance), halfExtents, orientation), color);
}

// Shows the swept volume as the start box, the end box and eight lines joining matching corners,
// 32 lines in all. Both boxes share one orientation, so the joining lines are parallel to the
// direction.
void TeskDebugUtils::DrawBoxCastBox(Vector3 origin, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                                    float distance, Color color) {
  Vector3 d = unit(direction);
  Box s(origin, halfExtents, orientation);
  Box e(origin + d * distance, halfExtents, orientation);
  line(s.backBottomLeft(), e.backBottomLeft(), color);
  line(s.backBottomRight(), e.backBottomRight(), color);
  line(s.backTopLeft(), e.backTopLeft(), color);
  line(s.backTopRight(), e.backTopRight(), color);
  line(s.frontTopLeft(), e.frontTopLeft(), color);
  line(s.frontTopRight(), e.frontTopRight(), color);
  line(s.frontBottomLeft(), e.frontBottomLeft(), color);
  line(s.frontBottomRight(), e.frontBottomRight(), color);
  DrawBox(s, color);
  DrawBox(e, color);
}

}  // namespace ra
