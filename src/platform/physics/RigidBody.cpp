/*
 * Wraps a Bullet rigid body for a node: checked settings, velocity and force calls, kinematic
 * moves, and entering or leaving the physics world. Setters store a value here and then push it to
 * Bullet through applyFlags, applyMassProperties or rebuildShape; drag is only stored, for
 * beforeStep to apply. Bullet's body origin is the centre of mass, so poses are shifted by the
 * rotated centerOfMass_ on the way in and out. onEnable gathers colliders, builds the shape and
 * joins the world; onDisable undoes this and must run before destruction.
 */
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace ra {

namespace {
std::string fmt(Vector3 v) {
  char b[96];
  std::snprintf(b, sizeof b, "(%g, %g, %g)", double(v.x), double(v.y), double(v.z));
  return b;
}
std::string fmt(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", double(v));
  return b;
}
}  // namespace

// There is no motion state, since poses are exchanged with the node by hand. The user pointer and
// index let code holding only a Bullet collision object get back to this body.
RigidBody::RigidBody() {
  compound_ = std::make_unique<btCompoundShape>(true, 0);
  btRigidBody::btRigidBodyConstructionInfo ci(mass_, nullptr, compound_.get(), toBt(inertia_));
  ci.m_linearSleepingThreshold = 0.1f;
  ci.m_angularSleepingThreshold = 0.1f;
  body_ = std::make_unique<btRigidBody>(ci);
  body_->setUserPointer(this);
  body_->setUserIndex(kBodyObject);
}

RigidBody::~RigidBody() { assert(!world_ && "a body must leave the world before it is deleted"); }

// Messages name the node's path, so those raised before onCreate are queued and logged there.
void RigidBody::problem(const char* field, std::string message) {
  if (!createdHere_) {
    pendingProblems_.push_back({field, std::move(message)});
    return;
  }
  Log::error("RigidBody on \"" + node().path() + "\": field \"" + field + "\" " + message);
}

// Returns true when the caller must stop. Callers test it before isKinematic_, so bad input is
// logged even on a kinematic body that would ignore the call.
bool RigidBody::refuse(Vector3 v, const char* what) const {
  if (v.isFinite()) return false;
  Log::error("RigidBody on \"" + (createdHere_ ? node().path() : std::string("?")) +
             "\": refused non-finite " + what + " " + fmt(v) + "; the body is left as it was");
  return true;
}

// ---- Settings ----------------------------------------------------------------------------------

void RigidBody::setMass(float kg) {
  // A mass above 0 also keeps rebuildShape's division by mass_ valid. inertia_ is stored per
  // kilogram, so a new mass needs no shape rebuild: going from 1 to 3 kg triples the inertia
  // handed to Bullet.
  if (!std::isfinite(kg) || kg <= 0) {
    problem("mass", "must be greater than 0 (got " + fmt(kg) + "); kept " + fmt(mass_));
    return;
  }
  mass_ = kg;
  applyMassProperties();
}

void RigidBody::setDrag(float d) {
  if (!std::isfinite(d) || d < 0) return problem("drag", "must be 0 or more (got " + fmt(d) + ")");
  // Read by beforeStep at the next step: with drag 2 and dt 0.02 the velocity is scaled by 1 /
  // 1.04, about 0.96.
  drag_ = d;
}

void RigidBody::setAngularDrag(float d) {
  if (!std::isfinite(d) || d < 0) return problem("angularDrag", "must be 0 or more (got " + fmt(d) + ")");
  angularDrag_ = d;
}

void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  applyFlags();
}

void RigidBody::setKinematic(bool on) {
  if (on == isKinematic_) return;
  isKinematic_ = on;
  // Either way the body starts from rest: a held object released gets no velocity of its own.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  // A target left pending would otherwise be applied by beforeStep, even to a body that is now
  // dynamic.
  hasMoveTarget_ = false;
  readd();
}

void RigidBody::setConstraints(uint32_t flags) {
  // Bits outside the six axis flags are dropped, so 255 is stored as 126.
  constraints_ = flags & FreezeAll;
  applyFlags();
}

void RigidBody::setCenterOfMass(Vector3 local) {
  if (refuse(local, "centre of mass")) return;
  centerOfMass_ = local;
  // Must be cleared before the rebuild, which would otherwise overwrite the given centre with the
  // volume-weighted one.
  autoCenterOfMass_ = false;
  rebuildShape();
}

void RigidBody::resetCenterOfMass() {
  autoCenterOfMass_ = true;
  rebuildShape();
}

Vector3 RigidBody::worldCenterOfMass() const { return fromBt(body_->getCenterOfMassPosition()); }

void RigidBody::onCreate() {
  createdHere_ = true;
  for (auto& p : pendingProblems_)
    Log::error("RigidBody on \"" + node().path() + "\": field \"" + p.field + "\" " + p.message);
  pendingProblems_.clear();
}

// ---- State -------------------------------------------------------------------------------------

Vector3 RigidBody::velocity() const { return fromBt(body_->getLinearVelocity()); }
Vector3 RigidBody::angularVelocity() const { return fromBt(body_->getAngularVelocity()); }

void RigidBody::setVelocity(Vector3 v) {
  if (refuse(v, "velocity") || isKinematic_) return;
  // The linear factor is 0 on frozen axes: with FreezePositionY, (1, 2, 3) becomes (1, 0, 3).
  body_->setLinearVelocity(toBt(v) * body_->getLinearFactor());
  body_->activate(true);
}

void RigidBody::setAngularVelocity(Vector3 w) {
  if (refuse(w, "angular velocity") || isKinematic_) return;
  body_->setAngularVelocity(toBt(w) * body_->getAngularFactor());
  body_->activate(true);
}

Vector3 RigidBody::pointVelocity(Vector3 worldPoint) const {
  // Bullet wants the offset from the centre of mass in world axes and adds spin cross offset: spin
  // (0, 0, 2) at offset (1, 0, 0) adds (0, 2, 0).
  return fromBt(body_->getVelocityInLocalPoint(toBt(worldPoint) - body_->getCenterOfMassPosition()));
}

Vector3 RigidBody::position() const {
  if (world_) world_->syncTransforms();
  const btTransform& t = body_->getWorldTransform();
  // With an unrotated body at (0, 3, 0) and a centre of mass of (0, 1, 0), the node is at (0, 2,
  // 0).
  return fromBt(t.getOrigin()) - fromBt(t.getRotation()) * centerOfMass_;
}

Quaternion RigidBody::rotation() const {
  if (world_) world_->syncTransforms();
  return fromBt(body_->getWorldTransform().getRotation());
}

// ---- Forces ------------------------------------------------------------------------------------

void RigidBody::addForce(Vector3 force, ForceMode mode) {
  if (refuse(force, "force") || isKinematic_) return;
  btVector3 f = toBt(force);
  // Bullet does not wake a body when a force is applied, and a sleeping one is not moved by the
  // step.
  body_->activate(true);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Bullet divides impulses by mass, so multiplying first cancels it: at 4 kg a change of 2
      // becomes an impulse of 8 and adds exactly 2 units/s.
      body_->applyCentralImpulse(f * mass_);
      break;
  }
}

void RigidBody::addForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
  if (refuse(force, "force") || refuse(worldPosition, "force position") || isKinematic_) return;
  btVector3 f = toBt(force);
  // The lever arm sets the spin: a force (0, 10, 0) at offset (2, 0, 0) gives a torque of (0, 0,
  // 20).
  btVector3 rel = toBt(worldPosition) - body_->getCenterOfMassPosition();
  body_->activate(true);
  switch (mode) {
    case ForceMode::Force:
      body_->applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      body_->applyForce(f * mass_, rel);
      break;
    case ForceMode::Impulse:
      body_->applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      body_->applyImpulse(f * mass_, rel);
      break;
  }
}

void RigidBody::addTorque(Vector3 torque, ForceMode mode) {
  if (refuse(torque, "torque") || isKinematic_) return;
  btVector3 t = toBt(torque);
  body_->activate(true);
  // Plays the part mass has for forces: multiplying by the world inertia cancels the inverse
  // inertia Bullet applies.
  btMatrix3x3 inertiaWorld = body_->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      body_->applyTorque(inertiaWorld * t);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
}

// ---- Kinematic moves ---------------------------------------------------------------------------

void RigidBody::movePosition(Vector3 p) {
  if (refuse(p, "position")) return;
  // Fills in the half of the target not given. If moveRotation already set a target for this step,
  // its rotation is kept, so the two calls combine in either order.
  if (!hasMoveTarget_) moveRotation_ = rotation();
  movePosition_ = p;
  hasMoveTarget_ = true;
  // Only a kinematic body in the world waits for beforeStep; otherwise the pose goes straight to
  // the node and no target stays pending.
  if (!isKinematic_ || !world_) {
    node().setPositionAndRotation(p, moveRotation_);
    hasMoveTarget_ = false;
  }
}

void RigidBody::moveRotation(Quaternion q) {
  if (!q.isFinite()) {
    Log::error("RigidBody on \"" + node().path() +
               "\": refused non-finite rotation; the body is left as it was");
    return;
  }
  if (!hasMoveTarget_) movePosition_ = position();
  moveRotation_ = q.normalized();
  hasMoveTarget_ = true;
  if (!isKinematic_ || !world_) {
    node().setPositionAndRotation(movePosition_, moveRotation_);
    hasMoveTarget_ = false;
  }
}

// ---- Sleeping ----------------------------------------------------------------------------------

bool RigidBody::isSleeping() const {
  return world_ && !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::sleep() {
  if (isKinematic_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() { body_->activate(true); }

// ---- World membership --------------------------------------------------------------------------

void RigidBody::onEnable() {
  world_ = &engine().subsystem<PhysicsWorld>();
  // Gather the live colliders that have this as their nearest body (some may be static now or
  // belong to a body further up).
  for (Collider* c : node().getComponentsInChildren<Collider>()) {
    // Skips colliders whose nearest body is another one further down the hierarchy.
    if (!c->isActiveAndEnabled() || c->findBody(nullptr) != this) continue;
    if (c->inWorld_) c->leave();
    c->body_ = this;
    c->inWorld_ = true;
    colliders_.push_back(c);
  }
  // Comes before pullPoseFromNode, which needs the centre of mass computed here.
  rebuildShape();
  pullPoseFromNode();
  // pullPoseFromNode leaves this transform alone for kinematic bodies. With both equal, entering
  // the world yields no velocity in the first step.
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  world_->addBody(*this);
  for (Collider* c : colliders_)
    if (c->isTrigger_) {
      // rebuildShape skips triggers, so each needs a collision object of its own.
      c->makeOwnObject();
      world_->addObject(*c);
    }
}

void RigidBody::onDisable() {
  if (!world_) return;
  PhysicsWorld* w = world_;
  w->removeBody(*this);
  world_ = nullptr;
  // The list is moved out and the members emptied first, so the body holds no colliders while they
  // look for a new home in join().
  auto list = std::move(colliders_);
  colliders_.clear();
  shapeColliders_.clear();
  for (Collider* c : list) {
    if (c->object_) {
      w->removeObject(*c);
      c->object_.reset();
    }
    c->body_ = nullptr;
    c->inWorld_ = false;
    // A collider still live (this body was disabled, its node stays active) finds a new home.
    if (c->isActiveAndEnabled() && c->node().activeInHierarchy()) c->join();
  }
  // The body may point at a collider's own shape or at a compound of such shapes, none of which it
  // owns; an empty compound drops those pointers.
  compound_ = std::make_unique<btCompoundShape>(true, 0);
  body_->setCollisionShape(compound_.get());
}

// Requires the body to be in a world, as world_ is used unchecked for triggers. Only solid
// colliders change the shape, mass distribution and centre of mass.
void RigidBody::attachCollider(Collider& c) {
  c.body_ = this;
  c.inWorld_ = true;
  colliders_.push_back(&c);
  if (c.isTrigger_) {
    c.makeOwnObject();
    world_->addObject(c);
  } else {
    rebuildShape();
  }
}

void RigidBody::detachCollider(Collider& c) {
  // Erased before the rebuild, which builds the new shape from whatever colliders_ still holds.
  std::erase(colliders_, &c);
  if (c.object_) {
    if (world_) world_->removeObject(c);
    c.object_.reset();
  } else {
    rebuildShape();
  }
  c.body_ = nullptr;
  c.inWorld_ = false;
}

void RigidBody::readd() {
  // Without a broadphase handle Bullet does not hold the body yet, so the settings can be applied
  // directly.
  if (!world_ || !body_->getBroadphaseHandle()) {
    applyFlags();
    applyMassProperties();
    return;
  }
  // Bullet files a body as static or not when it is added, so flags and mass must change between
  // the removal and the add.
  world_->bullet().removeRigidBody(body_.get());
  applyFlags();
  applyMassProperties();
  world_->bullet().addRigidBody(body_.get());
  applyFlags();  // adding resets gravity
}

}  // namespace ra
