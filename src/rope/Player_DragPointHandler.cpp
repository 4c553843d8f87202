#include "rope/Player_DragPointHandler.h"

#include <algorithm>

#include "debug/TeskUtilities.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/PoolTemplate.h"
#include "platform/render/DebugLines.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeSolver.h"
#include "rope/SolidSweep.h"

namespace ra {

namespace {
constexpr float kCastSlack = 0.1f;
constexpr float kReachedPoint = 0.8f;
constexpr float kMarkerSeconds = 4.0f;
constexpr float kCastLineSeconds = 0.2f;
/// Share of the rope's stretch limit the tip may use. Close to the limit the arm stays taut and still;
/// much further in, its slack lets it swing (0.8 swung 6 px a step, 0.97 moves under 0.05 px).
constexpr float kReachOfStretch = 0.97f;
/// How close (world units) a straight sweep must come to its end to count as getting there.
constexpr float kArrives = 1e-3f;
}  // namespace

Vector3 Player_DragPointHandler::CurrentMouseWorldPos() const { return TeskUtilities::MouseWorldPos(); }

bool Player_DragPointHandler::castToMouse(RaycastHit& hit) {
  Vector3 o = shoulderRaycatPos ? shoulderRaycatPos->position() : node().position();
  Vector3 m = CurrentMouseWorldPos();
  Vector3 toMouse = m - o;
  float len = toMouse.length();
  dirToDP = len > 0.00001f ? toMouse / len : Vector3::zero();
  distToDP = len + kCastSlack;
  bool blocked = false;
  hit = RaycastHit();
  // A zero direction is no ray at all: nothing can be in the way.
  if (len > 0.00001f)
    blocked = engine().subsystem<PhysicsWorld>().raycast(Ray(o, dirToDP), hit, distToDP, blockingLayer);
  engine().subsystem<DebugLines>().drawLine(o, o + dirToDP * distToDP, blocked ? Color::red() : Color::blue(),
                                            kCastLineSeconds);
  return blocked;
}

RaycastHit Player_DragPointHandler::RaycastCurrentToMouse() {
  RaycastHit hit;
  MousePosCurrentlyObstructed = castToMouse(hit);
  return hit;
}

RaycastHit Player_DragPointHandler::RaycastInitalToMouse() {
  MouseCleared = false;
  RaycastHit hit;
  MousePosWasObstructed = castToMouse(hit);
  RaycastCurrentToMouse();
  return hit;
}

void Player_DragPointHandler::MoveToMouse(bool /*CanBeBlockedByDraggable*/) {
  if (!DragPoint) return;
  if (MousePosWasObstructed && MousePosCurrentlyObstructed) {
    RaycastHit hit = RaycastCurrentToMouse();
    // The frame in which the line clears has no hit point to head for; the pointer is where the
    // touch goes from now on, so go there already (an empty hit's zero point would send the tip
    // toward the world origin for one frame).
    DP_desiredPos = MousePosCurrentlyObstructed ? hit.point : CurrentMouseWorldPos();
    if (MouseCleared) DP_desiredPos = CurrentMouseWorldPos();
  } else {
    MouseCleared = true;
    // A caught object is gone for first, however soon the finger moves on, while the tip can get
    // there; around a solid the finger leads.
    DP_desiredPos = aim_ && tipCanGo(*aim_) ? *aim_ : CurrentMouseWorldPos();
  }
  // A held object carries the tip; the finger moves the object.
  if (holding_) return;
  float t = std::clamp(launchSpeed * time().deltaTime, 0.0f, 1.0f);
  Vector3 p = DragPoint->position();
  moveTip(p + (DP_desiredPos - p) * t);
}

Vector3 Player_DragPointHandler::ShoulderPosition() const {
  return shoulderRaycatPos ? shoulderRaycatPos->position() : node().position();
}

Vector3 Player_DragPointHandler::RopeStart() const {
  // The rope's pinned start, not the animated shoulder: a reach that sways with the idle animation
  // would move a taut arm every frame.
  if (rope && rope->solver() && rope->particleCount() > 0)
    return rope->solver()->frame().toWorld(rope->particlePosition(0));
  return ShoulderPosition();
}

float Player_DragPointHandler::Reach() const {
  if (!rope || !rope->solver()) return 0;
  // A little short of the hard limit: a taut arm also sags, and at the limit the solver's limit
  // and the pinned ends fight every sub-step (the arm shimmers).
  return rope->restLength() * (1 + rope->solver()->settings.maxStretch * kReachOfStretch);
}

Vector3 Player_DragPointHandler::withinReach(Vector3 to) const {
  // Past its reach the rope could only follow by stretching beyond its limit, and it would fight
  // its own pinned ends.
  const Vector3 o = RopeStart();
  if (float reach = Reach(); reach > 0 && Vector3::distance(o, to) > reach)
    to = o + (to - o).normalized() * reach;
  return to;
}

Vector3 Player_DragPointHandler::sweptTip(Vector3 to) {
  tipFilter_.layers = solidLayers.value;
  return sweepSolid(engine().subsystem<PhysicsWorld>(), DragPoint->position(), to,
                    Vector3::one() * kTipHalfSize, tipFilter_);
}

void Player_DragPointHandler::moveTip(Vector3 to) { DragPoint->setPosition(sweptTip(withinReach(to))); }

bool Player_DragPointHandler::tipCanGo(Vector3 to) {
  if (!DragPoint || Vector3::distance(withinReach(to), to) > kArrives) return false;
  return Vector3::distance(sweptTip(to), to) <= kArrives;
}

void Player_DragPointHandler::holdAt(Vector3 grip) {
  holding_ = true;
  aim_.reset();
  if (DragPoint) moveTip(grip);
}

void Player_DragPointHandler::freeTip() {
  holding_ = false;
  aim_.reset();
}

void Player_DragPointHandler::TracePathBackToHand() {
  freeTip();
  TraceStuff();
  TraceBackPath();
}

void Player_DragPointHandler::TraceStuff() {
  if (!isInitialized) return;
  TraceBackPointsVectors = std::vector<Vector3>();
  if (!rope || !rope->solver()) return;
  RopeSolver& solver = *rope->solver();
  SolverFrame frame = solver.frame();
  PoolTemplate marker;
  if (showTracerPath && !gizPrefab.empty()) marker = PoolTemplate(gizPrefab);
  ObjectPool* pool = marker.valid() ? &engine().subsystem<ObjectPool>() : nullptr;
  for (const RopeElement& e : rope->elements()) {
    Vector3 p = frame.toWorld(solver.particlePosition(e.particle1));
    TraceBackPointsVectors.push_back(p);
    if (pool)
      if (Node* m = pool->spawn(marker, p, Quaternion::identity(), &node()))
        pool->despawn(*m, kMarkerSeconds);
  }
}

void Player_DragPointHandler::TraceBackPath() {
  // Two retractions at once would pull the tip to a point between their paths for good.
  StopRetraction();
  retraction_ = startSequence(TraceBackPathCo());
}

void Player_DragPointHandler::StopRetraction() { retraction_.stop(); }

Sequence Player_DragPointHandler::TraceBackPathCo() {
  // The path is this retraction's own copy: a later capture must not change where it goes.
  const std::vector<Vector3> path = TraceBackPointsVectors;
  if (path.empty()) co_return;
  size_t i = path.size() - 1;
  while (i > 0) {
    co_await NextFrame{};
    if (!DragPoint) co_return;
    float t = std::clamp(retractSpeed * time().deltaTime, 0.0f, 1.0f);
    Vector3 p = DragPoint->position();
    Vector3 moved = p + (path[i] - p) * t;
    DragPoint->setPosition(moved);
    if (Vector3::distance(path[i], moved) < kReachedPoint) --i;
  }
  if (!DragPoint || !returnPos) co_return;
  DragPoint->setPosition(returnPos->position());
  DragPoint->setParent(returnPos.get(), true);
}

}  // namespace ra
