/*
 * Lets the rope solver collide with, hold on to and push bodies of the physics world without using
 * physics types itself. A collider query turns solid hits into simple rope shapes with their
 * filter and body. Attachments look up the body behind their target before the sub-steps, and
 * impulses come back afterwards through the same untyped pointer. One rule decides, for colliders
 * and attachments alike, whether particles may move a body.
 */
#include "platform/ropesim/PhysicsRopeColliderSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ropesim/RopeRigidBody.h"

namespace ra {
namespace {

// A mirrored node has negative scale; without this, half sizes and radii would come out negative.
Vector3 absScale(Vector3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

bool particlesMayMove(const RigidBody& body) {
  if (body.isKinematic()) return false;
  const RopeRigidBody* link = body.getComponent<RopeRigidBody>();
  return !(link && link->kinematicForParticles);
}

/// The collider as a rope shape; meshes use their local box (rope particles are small and the
/// primitives are boxy or round enough that the box is the conservative choice).
bool toShape(const Collider& c, RopeShape& out) {
  Vector3 scale = absScale(c.node().lossyScale());
  c.shapePose(out.center, out.rotation);
  switch (c.shape()) {
    case Collider::Shape::Box:
      out.kind = RopeShape::Kind::Box;
      // Sizes are half extents: a box 2 wide under scale 3 gets 3.
      out.size = Vector3::scale(scale, static_cast<const BoxCollider&>(c).size()) * 0.5f;
      break;
    case Collider::Shape::Sphere:
      out.kind = RopeShape::Kind::Sphere;
      // The sphere stays round under uneven scale by taking the largest axis: radius 0.5 under (1,
      // 2, 1) becomes 1.
      out.size = Vector3::one() *
                 (static_cast<const SphereCollider&>(c).radius() * std::max({scale.x, scale.y, scale.z}));
      break;
    case Collider::Shape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      float r, hs;
      capsule.worldDimensions(scale, r, hs);
      out.kind = RopeShape::Kind::Capsule;
      out.size = {r, hs, r};
      static const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
      // The shape's long axis is its local y, as the size above shows, so y is turned onto the
      // axis the capsule's direction picks.
      out.rotation = out.rotation *
                     Quaternion::fromToRotation(Vector3::up(), axes[std::clamp(capsule.direction(), 0, 2)]);
      break;
    }
    case Collider::Shape::Mesh: {
      auto pts = MeshCollider::primitivePoints(static_cast<const MeshCollider&>(c).primitive());
      if (pts.empty()) return false;
      Vector3 lo = pts[0], hi = pts[0];
      for (Vector3 p : pts) {
        lo = Vector3::min(lo, p);
        hi = Vector3::max(hi, p);
      }
      out.kind = RopeShape::Kind::Box;
      // The points need not be centred on the origin: y from 0 to 2 at scale 1 lifts the centre by
      // 1.
      out.center = out.center + out.rotation * Vector3::scale(scale, (lo + hi) * 0.5f);
      // A flat primitive (plane, quad) still gets a little depth so particles cannot slip through.
      out.size = Vector3::max(Vector3::scale(scale, (hi - lo) * 0.5f), Vector3::one() * 0.005f);
      break;
    }
  }
  return true;
}

}  // namespace

void PhysicsRopeColliderSource::queryColliders(const Bounds& worldBounds,
                                               std::vector<RopeColliderProxy>& out) {
  PhysicsWorld* world = engine_.findSubsystem<PhysicsWorld>();
  if (!world) return;
  // Results are appended to out, but this member buffer is emptied for each query and its storage
  // reused.
  found_.clear();
  world->queryBounds(worldBounds, found_, kAllLayers, false);
  for (Collider* c : found_) {
    if (!c || c->isTrigger() || !c->isActiveAndEnabled()) continue;
    RopeColliderProxy proxy;
    if (!toShape(*c, proxy.shape)) continue;
    proxy.bounds = c->bounds();
    const RopeColliderFilter* filter = c->getComponent<RopeColliderFilter>();
    proxy.filter = filter ? filter->filter : kRopeFilterDefault;
    RigidBody* body = c->attachedRigidbody();
    proxy.receivesImpulses = body && particlesMayMove(*body);
    proxy.body = body;
    out.push_back(proxy);
  }
}

bool PhysicsRopeColliderSource::findBody(const Node& target, Vector3 worldPoint, RopeBodyState& out) {
  RigidBody* body = target.getComponentInParent<RigidBody>();
  if (!body || !body->isActiveAndEnabled()) return false;
  out.body = body;
  // Zero makes the body immovable for the solver, so the particle takes the whole correction. A 4
  // kg body gives 0.25; held rigidly to a 0.1 kg particle of inverse mass 10, it takes 0.25 /
  // 10.25, about 2%.
  out.inverseMass = particlesMayMove(*body) && body->mass() > 0 ? 1.0f / body->mass() : 0.0f;
  out.pointVelocity = body->pointVelocity(worldPoint);
  return true;
}

void PhysicsRopeColliderSource::applyImpulse(void* body, Vector3 impulse, Vector3 worldPoint) {
  // The body may have gone since the query; only bodies still in the world are touched.
  auto* rb = static_cast<RigidBody*>(body);
  if (!rb || !impulse.isFinite()) return;
  PhysicsWorld* world = engine_.findSubsystem<PhysicsWorld>();
  if (!world || !rb->inWorld()) return;
  rb->addForceAtPosition(impulse, worldPoint, ForceMode::Impulse);
}

}  // namespace ra
