/*
 * Keeps a collider's place in the physics world in step with its settings. join() hands it to the
 * nearest body above, or builds its own static object when there is none, and leave() undoes
 * either. Changes of shape or trigger state go through that pair or through a rebuild of the body.
 * Queries such as bounds() and surfacePoint() work from the node's pose, so they do not need the
 * collider to be in the world.
 */
#include "platform/physics/Collider.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace ra {

Collider* colliderOf(const btCollisionObject* o, int childIndex) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<RigidBody*>(o->getUserPointer());
  // shapeColliders_ must keep the order of the compound's children, because childIndex is used
  // directly as its index. For an index outside the list, such as -1, the answer is clear only
  // when the body has a single collider.
  const auto& list = b->shapeColliders_;
  if (childIndex >= 0 && size_t(childIndex) < list.size()) return list[size_t(childIndex)];
  return list.size() == 1 ? list.front() : nullptr;
}

RigidBody* bodyOf(const btCollisionObject* o) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kBodyObject) return static_cast<RigidBody*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderObject)
    return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
  return nullptr;
}

Collider::Collider() = default;
Collider::~Collider() { assert(!inWorld_ && "a collider must leave the world before it is deleted"); }

// Until onCreate() has run, messages are queued; onCreate() then logs them with the node's path,
// and later ones are logged at once.
void Collider::problem(const char* field, std::string message) {
  if (!createdHere_) {
    pendingProblems_.push_back({field, std::move(message)});
    return;
  }
  Log::error("Collider on \"" + node().path() + "\": field \"" + field + "\" " + message);
}

// Returns true when the value is refused, so a setter has to stop on true. Zero, negatives, NaN
// and infinity are all refused.
bool Collider::refuseSize(float v, const char* field) {
  if (std::isfinite(v) && v > 0) return false;
  char b[32];
  std::snprintf(b, sizeof b, "%g", double(v));
  problem(field, std::string("must be greater than 0 (got ") + b + "); the old value is kept");
  return true;
}

void Collider::onCreate() {
  createdHere_ = true;
  for (auto& p : pendingProblems_)
    Log::error("Collider on \"" + node().path() + "\": field \"" + p.field + "\" " + p.message);
  pendingProblems_.clear();
}

void Collider::setCenter(Vector3 local) {
  if (!local.isFinite()) return problem("center", "must be finite; the old value is kept");
  center_ = local;
  shapeChanged();
}

void Collider::setTrigger(bool on) {
  if (on == isTrigger_) return;
  if (!inWorld_) {
    isTrigger_ = on;
    return;
  }
  // The flag changes between leaving and joining because makeOwnObject() reads it, and because a
  // solid collider on a body is a compound child while a trigger has its own object.
  leave();
  isTrigger_ = on;
  join();
}

void Collider::setMaterial(const PhysicsMaterial& m) {
  if (!std::isfinite(m.friction) || m.friction < 0) return problem("material", "friction must be 0 or more");
  if (!std::isfinite(m.bounciness) || m.bounciness < 0 || m.bounciness > 1)
    return problem("material", "bounciness must be within 0 to 1");
  material_ = m;
  // An own object takes the new values in place. A solid part of a body has no such object, so the
  // body is rebuilt instead.
  if (object_) {
    object_->setFriction(m.friction);
    object_->setRestitution(m.bounciness);
  } else if (body_ && body_->world_) {
    body_->rebuildShape();
  }
}

void Collider::shapeChanged() {
  if (!inWorld_) return;
  if (body_ && !isTrigger_) {
    body_->rebuildShape();
    return;
  }
  leave();
  join();
}

void Collider::shapePose(Vector3& position, Quaternion& rotation) const {
  rotation = node().rotation();
  // The centre is scaled first and then rotated: centre (1, 0, 0) at scale 2 on a node turned half
  // way round y lies at (-2, 0, 0) from the node.
  position = node().position() + rotation * Vector3::scale(node().lossyScale(), center_);
}

const btCollisionShape& Collider::currentShape(std::unique_ptr<btCollisionShape>& tmp) const {
  Vector3 s = node().lossyScale();
  // The result refers to shape_ or to *tmp, so the caller's tmp has to outlive it.
  if (shape_ && s == builtScale_) return *shape_;
  tmp = makeShape(s);
  return *tmp;
}

Bounds Collider::bounds() const {
  std::unique_ptr<btCollisionShape> tmp;
  const btCollisionShape& s = currentShape(tmp);
  Vector3 p;
  Quaternion r;
  shapePose(p, r);
  btVector3 mn, mx;
  s.getAabb(toBt(p, r), mn, mx);
  return Bounds::fromMinMax(fromBt(mn), fromBt(mx));
}

SurfacePoint Collider::surfacePoint(Vector3 worldPoint) const {
  Vector3 p;
  Quaternion r;
  shapePose(p, r);
  // Only position and rotation are undone here. Scale is passed on instead, so the distance is
  // already in world units and needs no conversion back.
  SurfacePoint local = localSurfacePoint(r.inverse() * (worldPoint - p), node().lossyScale());
  return {p + r * local.point, r * local.normal, local.distance};
}

SurfacePoint Collider::localSurfacePoint(Vector3 p, Vector3) const { return {p, Vector3::up(), 0}; }

Vector3 Collider::closestPoint(Vector3 worldPoint) const {
  SurfacePoint s = surfacePoint(worldPoint);
  return s.distance <= 0 ? worldPoint : s.point;
}

// ---- World membership --------------------------------------------------------------------------

RigidBody* Collider::findBody(const RigidBody* except) const {
  for (const Node* n = &node(); n; n = n->parent()) {
    if (!n->activeInHierarchy()) return nullptr;
    for (RigidBody* b : n->getComponents<RigidBody>())
      if (b != except && b->enabled()) return b;
  }
  return nullptr;
}

void Collider::join() {
  RigidBody* b = findBody(nullptr);
  if (b && b->inWorld()) {
    b->attachCollider(*this);
    return;
  }
  if (b) return;  // that body gathers its colliders when it enters the world
  makeOwnObject();
  node().engine().subsystem<PhysicsWorld>().addObject(*this);
  inWorld_ = true;
}

void Collider::leave() {
  if (!inWorld_) return;
  if (body_) {
    body_->detachCollider(*this);
    return;
  }
  // The world lets go of the object before it is freed, and the object, which holds a raw pointer
  // to the shape, goes before the shape.
  node().engine().subsystem<PhysicsWorld>().removeObject(*this);
  object_.reset();
  shape_.reset();
  inWorld_ = false;
}

void Collider::makeOwnObject() {
  builtScale_ = node().lossyScale();
  shape_ = makeShape(builtScale_);
  object_ = std::make_unique<btCollisionObject>();
  object_->setCollisionShape(shape_.get());
  object_->setUserPointer(this);
  object_->setUserIndex(kColliderObject);
  int flags = 0;
  if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger on a body has to follow it, so only a collider without a body is marked static.
  if (!body_) flags |= btCollisionObject::CF_STATIC_OBJECT;
  object_->setCollisionFlags(flags);
  // Triggers stay awake so that they keep seeing sleeping bodies and their overlaps stay current.
  object_->forceActivationState(isTrigger_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  object_->setFriction(material_.friction);
  object_->setRestitution(material_.bounciness);
  updateOwnObjectPose();
}

void Collider::updateOwnObjectPose() {
  Vector3 p;
  Quaternion r;
  shapePose(p, r);
  object_->setWorldTransform(toBt(p, r));
  object_->setInterpolationWorldTransform(object_->getWorldTransform());
  syncedVersion_ = node().poseVersion();
}

void Collider::onEnable() { join(); }
void Collider::onDisable() { leave(); }

bool isSolid(const Collider& collider) {
  if (collider.isTrigger()) return false;
  const RigidBody* body = collider.attachedRigidbody();
  return !body || body->isKinematic();
}

}  // namespace ra
