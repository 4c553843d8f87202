// The RigidBody's side of the world: its shape (a compound when it must be) and mass properties, its
// Bullet flags, and the pose exchange with its node before and after each step.
#include <algorithm>

#include "platform/core/Node.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace ra {

namespace {

/// Rough volume of a shape, for splitting a body's mass over its colliders.
float volumeOf(const btCollisionShape& s) {
  btVector3 mn, mx;
  s.getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 d = mx - mn;
  float v = float(d.x() * d.y() * d.z());
  return v > 1e-9f ? v : 1e-9f;
}

/// Pose of a collider's shape relative to its body's node (world units, no scale).
void relativePose(const Node& bodyNode, const Collider& c, Vector3& pos, Quaternion& rot) {
  Vector3 sp;
  Quaternion sr;
  c.shapePose(sp, sr);
  Quaternion inv = bodyNode.rotation().inverse();
  pos = inv * (sp - bodyNode.position());
  rot = (inv * sr).normalized();
}

}  // namespace

void RigidBody::rebuildShape() {
  bool inWorld = world_ && body_->getBroadphaseHandle();
  if (inWorld) world_->bullet().removeRigidBody(body_.get());
  // A new compound each time: the broadphase and manifolds hold no reference to the old children.
  auto compound = std::make_unique<btCompoundShape>(true, int(colliders_.size()));
  shapeColliders_.clear();
  std::vector<float> volumes;
  Vector3 weighted;
  float totalVolume = 0;
  for (Collider* c : colliders_) {
    if (c->isTrigger_) continue;
    c->builtScale_ = c->node().lossyScale();
    c->shape_ = c->makeShape(c->builtScale_);
    relativePose(node(), *c, c->relPosition_, c->relRotation_);
    c->syncedVersion_ = c->node().poseVersion();
    float v = volumeOf(*c->shape_);
    volumes.push_back(v);
    weighted += c->relPosition_ * v;
    totalVolume += v;
    shapeColliders_.push_back(c);
  }
  if (autoCenterOfMass_) centerOfMass_ = totalVolume > 0 ? weighted / totalVolume : Vector3();
  for (Collider* c : shapeColliders_)
    compound->addChildShape(toBt(c->relPosition_ - centerOfMass_, c->relRotation_), c->shape_.get());
  // Inertia about the centre of mass: each child's own inertia plus its offset, diagonal kept.
  btVector3 inertia(0, 0, 0);
  for (size_t i = 0; i < shapeColliders_.size(); ++i) {
    Collider* c = shapeColliders_[i];
    float m = mass_ * volumes[i] / totalVolume;
    btVector3 local;
    c->shape_->calculateLocalInertia(m, local);
    btMatrix3x3 r(toBt(c->relRotation_));
    btMatrix3x3 rotated = r.scaled(local) * r.transpose();
    btVector3 d = toBt(c->relPosition_ - centerOfMass_);
    inertia += btVector3(rotated[0][0], rotated[1][1], rotated[2][2]) +
               m * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                             d.x() * d.x() + d.y() * d.y());
  }
  if (shapeColliders_.empty()) inertia = btVector3(1, 1, 1) * 0.1f * mass_;
  // Kept per kilogram so that a later mass change scales it.
  inertia_ = fromBt(inertia) / mass_;
  // Keep the node where it is: the body frame moves with the centre of mass.
  Vector3 np = node().position();
  Quaternion nr = node().rotation();
  compound_ = std::move(compound);
  body_->setCollisionShape(singleShape() ? shapeColliders_.front()->shape_.get() : compound_.get());
  applyContinuousCollision();
  if (!shapeColliders_.empty()) {
    const PhysicsMaterial& m = shapeColliders_.front()->material();
    body_->setFriction(m.friction);
    body_->setRestitution(m.bounciness);
  }
  btTransform t = toBt(np + nr * centerOfMass_, nr);
  body_->setWorldTransform(t);
  body_->setInterpolationWorldTransform(t);
  syncedVersion_ = node().poseVersion();
  applyFlags();
  applyMassProperties();
  if (inWorld) {
    world_->bullet().addRigidBody(body_.get());
    applyFlags();
  }
}

bool RigidBody::singleShape() const {
  // One collider whose shape sits at the centre of mass, unrotated, is collided directly: a
  // compound around it costs Bullet a child walk for every pair and every ray.
  if (shapeColliders_.size() != 1) return false;
  const Collider& c = *shapeColliders_.front();
  const Quaternion& r = c.relRotation_;
  return (c.relPosition_ - centerOfMass_).sqrLength() < 1e-12f &&
         r.x * r.x + r.y * r.y + r.z * r.z < 1e-12f;
}

void RigidBody::applyContinuousCollision() {
  // A body that moves more than half its thinnest size in one step is swept from where it was, so
  // a fast limb stops at a thin platform instead of tunnelling into or through it.
  btVector3 lo, hi;
  body_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 half = (hi - lo) * 0.5f;
  float thinnest = float(std::min({half.x(), half.y(), half.z()}));
  if (shapeColliders_.empty() || !(thinnest > 0)) {
    body_->setCcdMotionThreshold(0);
    return;
  }
  body_->setCcdMotionThreshold(thinnest);
  body_->setCcdSweptSphereRadius(thinnest * 0.9f);
}

void RigidBody::applyMassProperties() {
  if (isKinematic_) {
    body_->setMassProps(0, btVector3(0, 0, 0));
  } else {
    body_->setMassProps(mass_, toBt(inertia_ * mass_));
  }
  body_->updateInertiaTensor();
}

void RigidBody::applyFlags() {
  int flags = body_->getCollisionFlags();
  if (isKinematic_) {
    body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
  btVector3 g = world_ ? toBt(world_->settings().gravity) : btVector3(0, -9.81f, 0);
  if (useGravity_ && !isKinematic_) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(g);
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
  auto axis = [&](uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
  body_->setLinearFactor(btVector3(axis(FreezePositionX), axis(FreezePositionY), axis(FreezePositionZ)));
  body_->setAngularFactor(btVector3(axis(FreezeRotationX), axis(FreezeRotationY), axis(FreezeRotationZ)));
  // Freezing takes effect at once, not only on the next impulse.
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void RigidBody::pullPoseFromNode() {
  Vector3 p = node().position();
  Quaternion r = node().rotation();
  btTransform t = toBt(p + r * centerOfMass_, r);
  if (isKinematic_) {
    // The interpolation transform keeps the last step's pose, so the step derives the velocity
    // of the move from the displacement.
    body_->setWorldTransform(t);
  } else {
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    body_->activate(true);
  }
  syncedVersion_ = node().poseVersion();
}

void RigidBody::pushPoseToNode() {
  const btTransform& t = body_->getWorldTransform();
  Quaternion r = fromBt(t.getRotation()).normalized();
  node().setPositionAndRotation(fromBt(t.getOrigin()) - r * centerOfMass_, r);
}

void RigidBody::recordSyncedVersions() {
  syncedVersion_ = node().poseVersion();
  for (Collider* c : shapeColliders_) c->syncedVersion_ = c->node().poseVersion();
}

void RigidBody::beforeStep(float dt) {
  preStepCenter_ = fromBt(body_->getWorldTransform().getOrigin());
  if (hasMoveTarget_) {
    body_->setWorldTransform(toBt(movePosition_ + moveRotation_ * centerOfMass_, moveRotation_));
    hasMoveTarget_ = false;
  }
  if (isKinematic_) {
    const btTransform& now = body_->getWorldTransform();
    preVelocity_ = fromBt(now.getOrigin() - body_->getInterpolationWorldTransform().getOrigin()) / dt;
    return;
  }
  preVelocity_ = velocity();
  if (!body_->isActive()) return;
  if (drag_ > 0) body_->setLinearVelocity(body_->getLinearVelocity() * (1.0f / (1.0f + dt * drag_)));
  if (angularDrag_ > 0)
    body_->setAngularVelocity(body_->getAngularVelocity() * (1.0f / (1.0f + dt * angularDrag_)));
}

}  // namespace ra
