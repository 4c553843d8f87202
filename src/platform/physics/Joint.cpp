/*
 * Builds, drives and removes the Bullet constraint that ties a node's body to a connected body or
 * to the world. Enabling only registers the joint with PhysicsWorld; ensure() makes the constraint
 * once the bodies it needs are in the world. It measures the joint frames the first time only,
 * then hands them to the subclass's make(). release() drops the constraint but keeps those frames,
 * so limit changes and re-activation rebuild around the same rest pose. applyDrive() works on the
 * bodies the live constraint was built with.
 */
#include "platform/physics/Joint.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace ra {

namespace {
/// Frame rotation whose x is axis and whose y is as close to hint as possible.
Quaternion basis(Vector3 axis, Vector3 hint) {
  Vector3 x = axis.normalized();
  // An axis with no direction has a length near 0 after normalising; x takes its place.
  if (x.sqrLength() < 0.5f) x = Vector3::right();
  Vector3 y = Vector3::projectOnPlane(hint, x).normalized();
  // A hint parallel to x projects to nothing. Up replaces it unless x is nearly vertical, then
  // forward: for x = (0, 1, 0), y becomes (0, 0, 1) and z (1, 0, 0).
  if (y.sqrLength() < 0.5f)
    y = Vector3::projectOnPlane(std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward(), x).normalized();
  Vector3 z = Vector3::cross(x, y);
  // The axes go in as columns, so the rotation carries (1, 0, 0) onto the joint axis.
  btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btQuaternion q;
  m.getRotation(q);
  return fromBt(q).normalized();
}
}  // namespace

Joint::Joint() = default;
// The Bullet world keeps a plain pointer to the constraint, so release() has to come before
// deletion.
Joint::~Joint() { assert(!constraint_ && "a joint must leave the world before it is deleted"); }

RigidBody* Joint::body() const { return node().getComponent<RigidBody>(); }

const char* Joint::linkProblem() const {
  // Tested first, so that two missing bodies do not compare equal below and pass for a
  // self-connection.
  if (!body()) return "the joint's node has no RigidBody to connect";
  if (connectedBody.get() == body()) return "connects the body to itself";
  return nullptr;
}

void Joint::onCreate() {}

void Joint::onEnable() {
  engine().subsystem<PhysicsWorld>().addJoint(*this);
  registered_ = true;
}

void Joint::onDisable() {
  // Without a matching onEnable() there is nothing to take out of the world.
  if (!registered_) return;
  engine().subsystem<PhysicsWorld>().removeJoint(*this);
  registered_ = false;
}

bool Joint::ensure() {
  if (constraint_) return true;
  RigidBody* a = body();
  RigidBody* b = connectedBody.get();
  // Passing this test also guarantees that a is not null from here on.
  if (const char* problem = linkProblem()) {
    // The flag keeps repeated attempts from logging the same problem again.
    if (!reportedMissingBody_)
      Log::error("Joint on \"" + node().path() + "\": field \"connectedBody\" " + problem);
    reportedMissingBody_ = true;
    return false;
  }
  // A connected body that was set but is gone leaves the joint broken, not tied to the world.
  if (!a->inWorld() || (connectedBody.wasSet() && (!b || !b->inWorld()))) return false;
  if (!framesTaken_) {
    // The anchor and basis are found in world space, then stored relative to each body. An anchor
    // at world (1, 2, 0) on an unrotated body at (0, 2, 0) is kept as (1, 0, 0).
    Vector3 w = node().transformPoint(anchor);
    Quaternion wr = basis(node().transformDirection(axis), Vector3::up());
    // The swing limits are measured about the frame's y and z, so y has to follow swingAxis
    // instead of up.
    if (auto* ct = dynamic_cast<ConeTwistJoint*>(this))
      wr = basis(node().transformDirection(axis), node().transformDirection(ct->swingAxis));
    Quaternion ia = a->node().rotation().inverse();
    framePosA_ = ia * (w - a->node().position());
    frameRotA_ = ia * wr;
    if (b) {
      Quaternion ib = b->node().rotation().inverse();
      framePosB_ = ib * (w - b->node().position());
      frameRotB_ = ib * wr;
    } else {
      // With no second body the frame stays in world space, which is the space of Bullet's fixed
      // body.
      framePosB_ = w;
      frameRotB_ = wr;
    }
    framesTaken_ = true;
  }
  // Bullet places a body's origin at its centre of mass, while the kept frames start at the node.
  // The shift is redone at each build.
  btTransform fa = toBt(framePosA_ - a->centerOfMass(), frameRotA_);
  btTransform fb = toBt(b ? framePosB_ - b->centerOfMass() : framePosB_, frameRotB_);
  btRigidBody& bb = b ? *b->bulletBody() : btTypedConstraint::getFixedBody();
  constraint_ = make(*a->bulletBody(), bb, fa, fb);
  // Bullet's flag disables collisions between the linked bodies, hence the negation.
  a->node().engine().subsystem<PhysicsWorld>().bullet().addConstraint(constraint_.get(), !enableCollision);
  builtA_ = a;
  builtB_ = b;
  // A sleeping body would not react to the new constraint.
  a->wakeUp();
  if (b) b->wakeUp();
  return true;
}

void Joint::release() {
  if (!constraint_) return;
  // The world must let go of the constraint before it is freed.
  engine().subsystem<PhysicsWorld>().bullet().removeConstraint(constraint_.get());
  constraint_.reset();
  builtA_ = builtB_ = nullptr;
}

void Joint::limitsChanged() {
  // Rebuilt from the kept frames; the bodies' rest configuration does not change.
  if (!constraint_) return;
  release();
  ensure();
}

Quaternion Joint::relativeRotation() const {
  RigidBody* a = body();
  RigidBody* b = connectedBody.get();
  if (!a) return {};
  Quaternion qa = a->rotation() * frameRotA_;
  Quaternion qb = b ? b->rotation() * frameRotB_ : frameRotB_;
  // Both frames came from one world rotation, so this is identity at rest. Turning only this body
  // 30 degrees about the joint axis gives 30 degrees about x.
  return (qb.inverse() * qa).normalized();
}

float Joint::anchorGap() const {
  RigidBody* a = body();
  // Without measured frames there is no gap to compute, so 0 does not prove that the joint is
  // active.
  if (!a || !framesTaken_) return 0;
  RigidBody* b = connectedBody.get();
  Vector3 onA = a->position() + a->rotation() * framePosA_;
  Vector3 onB = b ? b->position() + b->rotation() * framePosB_ : framePosB_;
  return Vector3::distance(onA, onB);
}

void Joint::applyDrive(float) {
  if (!drive.enabled || !constraint_ || (drive.spring <= 0 && drive.damper <= 0)) return;
  RigidBody* a = builtA_;
  RigidBody* b = builtB_;
  Quaternion qb = b ? b->rotation() * frameRotB_ : frameRotB_;
  Quaternion qa = a->rotation() * frameRotA_;
  // The world rotation that carries this body's joint frame onto the target.
  Quaternion delta = ((qb * drive.targetRotation) * qa.inverse()).normalized();
  // q and -q are the same rotation; a non-negative w picks the shorter way, 10 degrees back rather
  // than 350 forward.
  if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
  float angle;
  Vector3 axisW;
  delta.toAngleAxis(angle, axisW);
  Vector3 spin = a->angularVelocity() - (b ? b->angularVelocity() : Vector3());
  // The spring works in radians: 90 degrees of error with spring 100 and no spin gives about 157
  // N·m. A maxTorque of 50 then scales the vector down without turning it.
  Vector3 torque = axisW * (angle * kDeg2Rad * drive.spring) - spin * drive.damper;
  float len = torque.length();
  if (len > drive.maxTorque) torque = torque * (drive.maxTorque / len);
  // NaN slips past the comparison above, so it is stopped here before it reaches a body.
  if (!torque.isFinite()) return;
  a->addTorque(torque);
  // The opposite torque makes the drive internal to the pair, adding no net spin.
  if (b) b->addTorque(-torque);
}

// ---- Kinds -------------------------------------------------------------------------------------

std::unique_ptr<btTypedConstraint> FixedJoint::make(btRigidBody& a, btRigidBody& b, const btTransform& fa,
                                                    const btTransform& fb) const {
  return std::make_unique<btFixedConstraint>(a, b, fa, fb);
}

void HingeJoint::setLimits(bool use, float minDeg, float maxDeg) {
  // Equal limits are allowed. Nothing is written until the whole set passes.
  if (!std::isfinite(minDeg) || !std::isfinite(maxDeg) || minDeg > maxDeg) {
    Log::error("HingeJoint on \"" + node().path() + "\": limits need min <= max; kept the old ones");
    return;
  }
  useLimits = use;
  minAngle = minDeg;
  maxAngle = maxDeg;
  limitsChanged();
}

float HingeJoint::angle() const {
  auto* h = dynamic_cast<btHingeConstraint*>(constraint());
  // With no live constraint the cast gives null and the angle reads 0.
  return h ? float(h->getHingeAngle()) * kRad2Deg : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::make(btRigidBody& a, btRigidBody& b, const btTransform& fa,
                                                    const btTransform& fb) const {
  // Bullet hinges turn about the frame's z; ours turn about its x.
  btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
  auto h = std::make_unique<btHingeConstraint>(a, b, fa * toZ, fb * toZ);
  // A Bullet hinge without a limit set turns freely.
  if (useLimits) h->setLimit(minAngle * kDeg2Rad, maxAngle * kDeg2Rad);
  return h;
}

void ConeTwistJoint::setLimits(float swing1Deg, float swing2Deg, float twistDeg) {
  // Written as a negated >= so that NaN fails too; the sum catches infinity.
  if (!(swing1Deg >= 0 && swing2Deg >= 0 && twistDeg >= 0) ||
      !std::isfinite(swing1Deg + swing2Deg + twistDeg)) {
    Log::error("ConeTwistJoint on \"" + node().path() + "\": limits must be 0 or more; kept the old ones");
    return;
  }
  swing1Limit = swing1Deg;
  swing2Limit = swing2Deg;
  twistLimit = twistDeg;
  limitsChanged();
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::make(btRigidBody& a, btRigidBody& b, const btTransform& fa,
                                                        const btTransform& fb) const {
  auto c = std::make_unique<btConeTwistConstraint>(a, b, fa, fb);
  // Bullet's first swing span is about the frame's z, the second about its y (our swingAxis).
  c->setLimit(swing2Limit * kDeg2Rad, swing1Limit * kDeg2Rad, twistLimit * kDeg2Rad);
  return c;
}

}  // namespace ra
