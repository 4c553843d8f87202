#include "rope/RopeHandLogic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "debug/TeskUtilities.h"
#include "enemies/EnemyBrain.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/ropesim/ParticleAttachment.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeBlueprint.h"
#include "platform/ropesim/RopeCursor.h"
#include "platform/ropesim/RopeExtrudedRenderer.h"
#include "platform/ropesim/RopeSolver.h"
#include "platform/ui/UISystem.h"
#include "rope/Draggable.h"
#include "rope/PlayerDragger.h"
#include "rope/Player_DragPointHandler.h"
#include "rope/RopeHandSettings.h"

namespace ra {

namespace {
constexpr float kLengthTolerance = 0.2f;
constexpr float kDrawnThicknessScale = 0.5f;
constexpr float kBlueprintResolution = 0.5f;
constexpr float kHandFollowFraction = 0.8f;
/// How far (world units) inside a caught object's bounds the tip aims.
constexpr float kCatchInset = 0.1f;

RopeControlPoint hookPoint(const char* name, Vector3 position, Vector3 inTangent, Vector3 outTangent) {
  RopeControlPoint c;
  c.name = name;
  c.position = position;
  c.inTangent = inTangent;
  c.outTangent = outTangent;
  c.normal = {0, 1, 0};
  c.mass = 0.1f;
  c.rotationalMass = 0.1f;
  c.thickness = 1;
  c.filter = kRopeFilterDefault;
  c.color = Color::white();
  return c;
}
}  // namespace

// ---- Build ---------------------------------------------------------------------------------------

void RopeHandLogic::Init() {
  // The settings may be created before this component is live (an earlier node of the same
  // scene); the build then starts the moment this component comes alive.
  if (!isActiveAndEnabled()) {
    initPending_ = true;
    return;
  }
  initPending_ = false;
  startSequence(InitializeCo());
}

void RopeHandLogic::onEnable() {
  if (initPending_) Init();
}

void RopeHandLogic::UninitializeRHL() {
  // The level can end mid-hold: what the arm holds must not hang kinematic in mid-air.
  if (isInitialized && touching_) letGo(false);
  touching_ = false;
  isInitialized = false;
  if (p_dph) p_dph->isInitialized = false;
}

const char* RopeHandLogic::missingForBuild() const {
  if (!Shoulder) return "Shoulder";
  if (!Hand) return "Hand";
  if (!StaticShoulder) return "StaticShoulder";
  if (!StaticHand) return "StaticHand";
  if (!rhs) return "rhs";
  if (!rhs->rope) return "rhs.rope";
  if (!rhs->solver) return "rhs.solver";
  if (!p_dph) return "p_dph";
  return nullptr;
}

void RopeHandLogic::placeBuildNodes() {
  StaticShoulder->setPosition(Shoulder->position());
  StaticHand->setPosition(Hand->position());
  if (attachment1 && attachment1->target) attachment1->target->setPosition(StaticShoulder->position());
  if (p_dph->DragPoint) p_dph->DragPoint->setPosition(StaticHand->position());
}

void RopeHandLogic::makeBlueprint() {
  blueprint = std::make_shared<RopeBlueprint>();
  blueprint->name = node().name + " arm";
  blueprint->resolution = kBlueprintResolution;
  blueprint->thickness = rope_thickness;
  Vector3 s = node().inverseTransformPoint(StaticShoulder->position());
  Vector3 h = node().inverseTransformPoint(StaticHand->position());
  Vector3 span = h - s;
  float len = span.length();
  Vector3 d = len > 0.00001f ? span / len : Vector3::zero();
  blueprint->clearPath();
  blueprint->insertControlPoint(0, hookPoint("Hook start", s, d * 0.01f, d * -0.01f));
  blueprint->insertControlPoint(1, hookPoint("Hook end", h, d * -0.01f, d * 0.01f));
  blueprint->flushEvents();
}

Sequence RopeHandLogic::InitializeCo() {
  if (const char* missing = missingForBuild()) {
    Log::error("RopeHandLogic on \"" + node().path() + "\": " + missing +
               " is not set; the arm is not built");
    co_return;
  }
  placeBuildNodes();
  makeBlueprint();
  OperationPtr generation = blueprint->generate();
  co_await generation;
  if (!blueprint->generated()) {
    Log::error("RopeHandLogic on \"" + node().path() + "\": the arm's rope could not be generated (" +
               blueprint->error() + "); the arm is not built");
    co_return;
  }
  if (!rhs || !rhs->rope) co_return;
  rope = rhs->rope;
  rope->setBlueprint(blueprint);
  solver = rhs->solver;
  co_await NextPhysicsStep{};

  if (!rope) co_return;
  cursor = rope->node().getComponent<RopeCursor>();
  if (!cursor) {
    Log::error("RopeHandLogic on \"" + node().path() +
               "\": the rope's node has no RopeCursor; the arm is not built");
    co_return;
  }
  cursor->cursorMu = 0;
  cursor->direction = true;
  cursor->ChangeLength(MinRhLength);
  co_await NextPhysicsStep{};

  isInitialized = true;
  ChangeRopeThickness(true);
  if (p_dph) p_dph->isInitialized = true;
}

// ---- Rest length and thickness -------------------------------------------------------------------

void RopeHandLogic::ChangeRopeThickness(bool useMax) {
  if (blueprint) blueprint->thickness = useMax ? rope_thickness : rope_RetreatThickness;
  if (ropeRend) ropeRend->thicknessScale = kDrawnThicknessScale;
  // The rope already has this blueprint, so the radii drawn stay those of the build.
  if (rope && blueprint) rope->setBlueprint(blueprint);
}

void RopeHandLogic::ChangeCursorSize(bool add) {
  changeCursorCo.stop();
  changeCursorCo = startSequence(ChangeCursorLengthCo(add));
}

Sequence RopeHandLogic::ChangeCursorLengthCo(bool add) {
  const float longest = MinRhLength + MaxRhLengthAdd;
  const float target = add ? longest : MinRhLength;
  float length = currentRHLength;
  for (;;) {
    // The end test reads the copied rest length; the pass that finds it close still moves once.
    bool done = TeskUtilities::ApproximatelyEqual(currentRHLength, target, kLengthTolerance);
    float t = std::clamp(time().deltaTime * LengthChangeSpeed, 0.0f, 1.0f);
    length = std::clamp(length + (target - length) * t, MinRhLength, longest);
    if (cursor) cursor->ChangeLength(length);
    co_await NextFrame{};
    if (done) co_return;
  }
}

// ---- Touches -------------------------------------------------------------------------------------

void RopeHandLogic::onFrame() {
  if (!isInitialized) return;
  HandleLogic();
  // The rope passes through what it held until the tip is back: its end sat inside the object,
  // and colliding now would shove the dropped object away.
  if (rope && rope->passThrough && !canDragObject && !(p_dph && p_dph->Retracting()))
    rope->passThrough.reset();
  if (rope) currentRHLength = rope->restLength();
  HandRotation();
}

void RopeHandLogic::onPhysicsStep() {
  if (isInitialized) HandleFixedLogic();
}

void RopeHandLogic::HandleLogic() {
  const Input& in = engine().subsystem<InputSystem>().input();
  // A finger that was already down when the arm was built starts nothing: only a press does. A
  // press on a button (UPGRADES, the meta screen's) belongs to the button, not to the arm.
  if (in.pointerDown() && !engine().subsystem<UISystem>().controlAt(in.pointerPosition())) {
    touching_ = true;
    press();
  }
  if (!touching_) return;
  // A press released within its own frame still gets its held pass before the release.
  if (in.pointerDown() || in.pointerHeld()) held();
  if (in.pointerUp()) {
    touching_ = false;
    release();
  }
}

void RopeHandLogic::detect(bool markEnemy) {
  DetectedDraggable = p_dragger ? p_dragger->DetectObject() : nullptr;
  hasDetected = static_cast<bool>(DetectedDraggable);
  if (!hasDetected) return;
  // Where under the finger the object was caught: the tip goes there, wherever the finger goes,
  // passing through the object itself on the way.
  if (p_dragger) catchOffset_ = p_dragger->CurrentOffset;
  if (p_dph) p_dph->setPassThrough(DetectedDraggable->carriedNodes());
  if (!markEnemy) return;
  if (EnemyBrain* brain = DetectedDraggable->getComponent<EnemyBrain>()) {
    DetectedEnemy = brain;
    brain->wasCaught = true;
  }
}

void RopeHandLogic::press() {
  ChangeRopeThickness(true);
  ChangeCursorSize(true);
  finger_.clear();
  held_ = false;
  if (p_dph) {
    // The new touch takes the tip over from a retraction still running.
    p_dph->StopRetraction();
    p_dph->freeTip();
    p_dph->setPassThrough({});
  }
  detect(true);
  if (p_dph) p_dph->RaycastInitalToMouse();
}

Vector3 RopeHandLogic::catchPoint() const {
  Bounds b = DetectedDraggable->col->bounds();
  // A little inside the bounds, so that a tip closing in on it a share of the way per frame gets in.
  b.extents = Vector3::max(b.extents - Vector3::one() * kCatchInset, Vector3::zero());
  return b.closestPoint(DetectedDraggable->node().position() - catchOffset_);
}

void RopeHandLogic::held() {
  const bool reaching = hasDetected && DetectedDraggable && DetectedDraggable->col && !canDragObject;
  if (p_dph && reaching) p_dph->aimAt(catchPoint());
  if (p_dph) p_dph->MoveToMouse(false);
  oldPos = node().position();
  finger_.record(time().time, engine().subsystem<InputSystem>().input().pointerPosition());
  if (!hasDetected || !DetectedDraggable || !DetectedDraggable->col || !p_dph || !p_dph->DragPoint) return;
  if (!canDragObject && DetectedDraggable->col->bounds().contains(p_dph->DragPoint->position())) {
    canDragObject = true;
    p_dph->MouseCleared = true;
    // The tip keeps this grip on the object for the rest of the hold.
    gripOffset_ = p_dph->DragPoint->position() - DetectedDraggable->node().position();
  }
  if (held_) carryTip();
}

Vector3 RopeHandLogic::releaseVelocity() const {
  Camera* cam = TeskUtilities::MainCamera();
  if (!cam) return Vector3::zero();
  // The held object stays at the depth it was caught at, so that is where the finger's motion is
  // measured.
  float depth = p_dragger ? p_dragger->screenPoint.z : 0.0f;
  return finger_.velocityAtDepth(*cam, depth) * kLaunchScale;
}

void RopeHandLogic::release() {
  ChangeRopeThickness(false);
  ChangeCursorSize(false);
  letGo(true);
  if (p_dph) p_dph->TracePathBackToHand();
}

void RopeHandLogic::letGo(bool launch) {
  // What the grabber moves is what is held (a trigger detection may have changed DetectedDraggable).
  Draggable* held = p_dragger ? p_dragger->CurrentDetectedObject.get() : nullptr;
  if (held && !held->isBeingDragged()) held = nullptr;
  canDragObject = false;
  if (p_dragger) p_dragger->ResetSelectedObject();
  held_ = false;
  if (p_dph) p_dph->freeTip();
  EnemyBrain* enemy = DetectedEnemy.get();
  // Launched once: a later release (even a tap on empty space) must not fling it again.
  DetectedEnemy.reset();
  if (!enemy) return;
  const bool carried = held && held->getComponent<EnemyBrain>() == enemy;
  // Only an enemy the arm carried is flung: one let go before the tip got it drops where it is.
  Vector3 force = launch && carried ? releaseVelocity() : Vector3::zero();
  enemy->GetCaught(false);
  // A carried ragdoll leaves as one body: its limbs keep no speed of their own from the carry.
  if (carried) enemy->MatchRagdollToRoot();
  if (launch) enemy->LaunchEnemy(force, false, Vector3::zero());
}

void RopeHandLogic::HandleFixedLogic() {
  if (!canDragObject || !DetectedDraggable) return;
  DetectedDraggable->setIsBeingDragged(true);
  held_ = true;
  if (rope) rope->passThrough = DetectedDraggable->rb;
  if (!p_dragger) return;
  // The reach is the tip's: the object goes no farther than lets the tip keep its grip.
  if (p_dph) p_dragger->setReach(p_dph->RopeStart() - gripOffset_, p_dph->Reach());
  p_dragger->DragObject();
  carryTip();
}

void RopeHandLogic::carryTip() {
  if (!p_dph || !DetectedDraggable) return;
  // An object gone from the level mid-hold (an enemy that died in the arm) carries nothing: the
  // tip follows the finger again.
  if (DetectedDraggable->node().activeInHierarchy())
    p_dph->holdAt(DetectedDraggable->node().position() + gripOffset_);
  else
    p_dph->freeTip();
}

void RopeHandLogic::onTriggerEnter(Collider& other) {
  const std::string& tag = other.node().tag;
  if (tag == "Draggable")
    detect(false);
  else if (tag == "Enemy")
    detect(true);
}

// ---- Hand ----------------------------------------------------------------------------------------

void RopeHandLogic::HandRotation() {
  if (!Debug_HandObj || !rope || !StaticHand || !StaticShoulder) return;
  const Vector3 up = Vector3::up();
  Vector3 handPos = Debug_HandObj->position();
  int n = rope->elementCount();
  int k = int(std::floor(kHandFollowFraction * float(n)));
  RopeSolver* source = solver ? solver.get() : rope->solver();
  bool far =
      p_dph && p_dph->DragPoint &&
      Vector3::distance(StaticHand->position(), p_dph->DragPoint->position()) > kHandFollowsRopeDistance;
  if (k < n && far && source) {
    Vector3 p = node().transformPoint(source->particlePosition(rope->element(k).particle2));
    Debug_HandObj->setRotation(Quaternion::lookRotation(handPos - p, up));
  } else {
    Debug_HandObj->setRotation(Quaternion::lookRotation(handPos - StaticShoulder->position(), up));
  }
}

}  // namespace ra
