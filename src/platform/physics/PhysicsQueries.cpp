// Ray, sweep, overlap and bounds queries. Filtering is per collider: a compound body's children
// are tested one by one against the layer mask and the trigger choice.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RigidBody.h"

namespace ra {

namespace {

// A null collider is refused, so a result with no collider behind it can be passed straight in.
// The layer is cut to 0..31 to keep the shift defined: with mask ~(1u << 2), layer 2 shifts down
// to a 0 bit and is refused, and layer 34 wraps to 2 and is refused too.
bool accepts(const Collider* c, uint32_t mask, bool triggers) {
  return c && ((mask >> (c->node().layer & 31)) & 1u) && (triggers || !c->isTrigger());
}

/// Child index Bullet reports for a compound hit (-1 for a plain shape).
int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// c must not be null, since its body is read here; both collectors run accepts first.
RaycastHit makeHit(Collider* c, Vector3 point, Vector3 normal, float distance) {
  RaycastHit h;
  h.point = point;
  h.normal = normal.normalized();
  h.distance = distance;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  return h;
}

// Works in two modes: with all set it gathers every accepted hit, otherwise hits holds at most the
// nearest one. The plain fields have no defaults, so rayCollector must fill them before the test.
struct RayCollector : btCollisionWorld::RayResultCallback {
  btVector3 from, to;
  uint32_t mask;
  bool triggers;
  bool all;
  std::vector<RaycastHit> hits;
  float length;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    Collider* c = colliderOf(r.m_collisionObject, childIndexOf(r.m_localShapeInfo));
    // Returning the unchanged fraction keeps a refused collider from shortening the ray, so
    // whatever lies behind it can still be hit.
    if (!accepts(c, mask, triggers)) return m_closestHitFraction;
    // A local normal needs the object's rotation alone; its position must not be added to a
    // direction.
    btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The fraction runs from 0 at from to 1 at to, so a fraction of 0.25 on a ray of length 20 is
    // a distance of 5.
    btVector3 p = from.lerp(to, r.m_hitFraction);
    RaycastHit h = makeHit(c, fromBt(p), fromBt(n), float(r.m_hitFraction) * length);
    m_collisionObject = r.m_collisionObject;
    // The closest fraction stays where it was, so Bullet goes on reporting farther hits. Nothing
    // is merged here: a collider reported twice is listed twice.
    if (all) {
      hits.push_back(h);
      return m_closestHitFraction;
    }
    // On equal distances the hit reported first is kept.
    if (!hits.empty() && hits.front().distance <= h.distance) return m_closestHitFraction;
    hits.assign(1, h);
    // Lowering the fraction lets Bullet pass over what lies beyond this hit.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// Keeps the nearest accepted hit of a moving convex shape. mask, triggers and length must be set
// before the sweep; hit means something only once found is true.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  uint32_t mask;
  bool triggers;
  float length;
  bool found = false;
  RaycastHit hit;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    Collider* c = colliderOf(r.m_hitCollisionObject, childIndexOf(r.m_localShapeInfo));
    // The fraction is compared here as well, because a result may arrive that is farther than the
    // one already kept. An equal fraction replaces the earlier hit.
    if (!accepts(c, mask, triggers) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, Bullet gives m_hitPointLocal in world space for convex sweeps, so it is
    // not transformed. The distance is how far the shape travelled, not how far the hit point is
    // from the start.
    hit = makeHit(c, fromBt(r.m_hitPointLocal), fromBt(n), float(r.m_hitFraction) * length);
    found = true;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

/// A sweep that sees solids alone: dynamic bodies (the swept body itself, which the start overlaps,
/// among them) and triggers are left out before Bullet's narrow phase tests them.
struct SolidSweepCollector : SweepCollector {
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // The base class applies Bullet's group and mask filter first.
    if (!SweepCollector::needsCollision(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // A body's compound holds its non-trigger colliders only, so a kinematic body is solid whole.
    if (o->getUserIndex() == kBodyObject) return static_cast<RigidBody*>(o->getUserPointer())->isKinematic();
    return o->getUserIndex() == kColliderObject && isSolid(*static_cast<Collider*>(o->getUserPointer()));
  }
};

// Collects each touching collider once, although one pair of shapes can report several contact
// points.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  uint32_t mask;
  bool triggers;
  std::vector<Collider*> found;
  btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // The query shape is object 0; the world's object is 1 (or swapped).
    bool queryFirst = w0->getCollisionObject()->getUserIndex() == 0;
    // The index must come from the same side as the wrapper, or colliderOf would look up a child
    // of the wrong object.
    const btCollisionObjectWrapper* w = queryFirst ? w1 : w0;
    int index = queryFirst ? i1 : i0;
    // Bullet also reports points that are close but still apart, with a positive distance. Exact
    // touching, at 0, counts as an overlap.
    if (pt.getDistance() > 0) return 0;
    Collider* c = colliderOf(w->getCollisionObject(), index);
    if (accepts(c, mask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
    return 0;
  }
};

// Negative lengths become 0 and infinity becomes the unlimited distance: -5 gives 0, 12 stays 12.
// NaN would also come out as unlimited, which is why the public casts refuse it beforehand.
float clampDistance(float d) {
  return std::isfinite(d) ? std::max(0.0f, d) : PhysicsWorld::kUnlimitedDistance;
}

RayCollector rayCollector(const Ray& ray, float maxDistance, uint32_t mask, bool triggers, bool all) {
  RayCollector cb;
  cb.length = clampDistance(maxDistance);
  cb.from = toBt(ray.origin);
  // Uses the clamped length, so it has to follow the line that sets it; an infinite end point
  // would spoil the interpolation of hit points.
  cb.to = toBt(ray.getPoint(cb.length));
  cb.mask = mask;
  cb.triggers = triggers;
  cb.all = all;
  return cb;
}

// The length test refuses a zero direction, while a unit one passes with a squared length of 1.
bool validRay(const Ray& r) {
  return r.origin.isFinite() && r.direction.isFinite() && r.direction.sqrLength() > 0.5f;
}

}  // namespace

// hit is cleared first, so a miss or a refused ray leaves a default hit and not the caller's old
// values.
bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t mask,
                           TriggerInteraction t) {
  hit = RaycastHit();
  if (!validRay(ray) || std::isnan(maxDistance)) return false;
  syncTransforms();
  RayCollector cb = rayCollector(ray, maxDistance, mask, hitsTriggers(t), false);
  world_->rayTest(cb.from, cb.to, cb);
  if (cb.hits.empty()) return false;
  hit = cb.hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, uint32_t mask,
                                                 TriggerInteraction t) {
  if (!validRay(ray) || std::isnan(maxDistance)) return {};
  syncTransforms();
  RayCollector cb = rayCollector(ray, maxDistance, mask, hitsTriggers(t), true);
  world_->rayTest(cb.from, cb.to, cb);
  // Bullet reports hits in no order of distance, so they are sorted here, nearest first; equal
  // distances keep the order of report.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
  return cb.hits;
}

// Moves the shape in a straight line without turning it. dir should be of unit length, as the hit
// distance is the fraction times length: 0.3 of a length of 10 gives 3. On a miss hit is left
// untouched, so callers clear it themselves.
static bool sweep(btCollisionWorld& w, const btConvexShape& shape, Vector3 from, Quaternion rot, Vector3 dir,
                  float length, uint32_t mask, bool triggers, RaycastHit& hit) {
  SweepCollector cb;
  cb.mask = mask;
  cb.triggers = triggers;
  cb.length = length;
  w.convexSweepTest(&shape, toBt(from, rot), toBt(from + dir * length, rot), cb);
  if (!cb.found) return false;
  hit = cb.hit;
  return true;
}

bool PhysicsWorld::sphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, uint32_t mask,
                              TriggerInteraction t) {
  hit = RaycastHit();
  // Written as !(radius > 0) so that NaN is refused along with zero and negative radii.
  if (!validRay(ray) || !(radius > 0) || !std::isfinite(radius) || std::isnan(maxDistance)) return false;
  syncTransforms();
  btSphereShape s(radius);
  return sweep(*world_, s, ray.origin, Quaternion(), ray.direction, clampDistance(maxDistance), mask,
               hitsTriggers(t), hit);
}

// Rebuilds the list that sphereSweepToSolid walks: solid colliders with an object of their own,
// and kinematic bodies that have shapes. It holds plain pointers and is a snapshot, so it owns
// nothing and must be gathered before the sweeps that rely on it.
void PhysicsWorld::gatherSolids() {
  // A level has few solids and many bodies: a walk over the solids alone beats the broadphase's
  // walk over both trees, which holds every limb.
  auto& solids = impl_->solids;
  solids.clear();
  for (Collider* c : impl_->objects)
    if (isSolid(*c)) solids.push_back(c->object_.get());
  for (RigidBody* b : impl_->bodies)
    if (b->isKinematic() && !b->shapeColliders_.empty()) solids.push_back(b->bulletBody());
}

// move gives both direction and distance. Unlike the other casts, this one does not call
// syncTransforms, reads the solids last gathered, and leaves hit as it was when it returns false.
bool PhysicsWorld::sphereSweepToSolid(Vector3 from, Vector3 move, float radius, uint32_t mask, RaycastHit& hit) {
  float length = move.length();
  if (!(length > 0) || !(radius > 0)) return false;
  btSphereShape s(radius);
  SolidSweepCollector cb;
  cb.mask = mask;
  cb.triggers = false;
  cb.length = length;
  const btTransform start = toBt(from, Quaternion()), end = toBt(from + move, Quaternion());
  // The box around the whole path, grown by the radius: from the origin with move (3, -2, 0) and
  // radius 0.5 it spans (-0.5, -2.5, -0.5) to (3.5, 0.5, 0.5).
  const btVector3 lo = toBt(Vector3::min(from, from + move) - Vector3::one() * radius);
  const btVector3 hi = toBt(Vector3::max(from, from + move) + Vector3::one() * radius);
  // What Bullet's own sweep does with each object its broadphase finds, for the solids alone.
  for (btCollisionObject* o : impl_->solids) {
    btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    // An object without a proxy is not in the broadphase and has no box to compare, so it is
    // skipped before the proxy is read.
    if (!proxy || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax) || !cb.needsCollision(proxy))
      continue;
    // One collector serves all the solids, so its closest fraction carries over and a later,
    // farther hit is dropped.
    btCollisionWorld::objectQuerySingle(&s, start, end, o, o->getCollisionShape(), o->getWorldTransform(), cb, 0);
    // Fraction 0 is a hit at the very start; no other solid can be nearer.
    if (cb.m_closestHitFraction == 0) break;
  }
  if (!cb.found) return false;
  hit = cb.hit;
  return true;
}

static constexpr float kQueryBoxMargin = 0.001f;

// half holds half extents, each above 0. On a miss or refused input, hit is left at its default.
bool PhysicsWorld::boxCast(Vector3 center, Vector3 half, Vector3 direction, RaycastHit& hit,
                           Quaternion orientation, float maxDistance, uint32_t mask, TriggerInteraction t) {
  hit = RaycastHit();
  Ray ray(center, direction);
  if (!validRay(ray) || !half.isFinite() || !(half.x > 0 && half.y > 0 && half.z > 0) ||
      !orientation.isFinite() || std::isnan(maxDistance))
    return false;
  syncTransforms();
  btBoxShape s(toBt(half));
  // Bullet rounds a box by its margin (4 cm by default), and a sweep that starts within the margins
  // of a surface does not see it; a query box is taken as it is.
  s.setMargin(kQueryBoxMargin);
  return sweep(*world_, s, center, orientation.normalized(), ray.direction, clampDistance(maxDistance), mask,
               hitsTriggers(t), hit);
}

static std::vector<Collider*> overlap(btCollisionWorld& w, btCollisionShape& shape, Vector3 p, Quaternion r,
                                      uint32_t mask, bool triggers) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(toBt(p, r));
  // Index 0 is how OverlapCollector tells the probe from the world's objects, so those must carry
  // a different one. The probe is never added to the world.
  probe.setUserIndex(0);
  OverlapCollector cb;
  cb.mask = mask;
  cb.triggers = triggers;
  w.contactTest(&probe, cb);
  return cb.found;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vector3 center, float radius, uint32_t mask,
                                                   TriggerInteraction t) {
  if (!center.isFinite() || !(radius > 0) || !std::isfinite(radius)) return {};
  syncTransforms();
  btSphereShape s(radius);
  return overlap(*world_, s, center, Quaternion(), mask, hitsTriggers(t));
}

std::vector<Collider*> PhysicsWorld::overlapBox(Vector3 center, Vector3 half, Quaternion r, uint32_t mask,
                                                TriggerInteraction t) {
  if (!center.isFinite() || !half.isFinite() || !(half.x > 0 && half.y > 0 && half.z > 0) || !r.isFinite())
    return {};
  syncTransforms();
  btBoxShape s(toBt(half));
  s.setMargin(kQueryBoxMargin);
  return overlap(*world_, s, center, r.normalized(), mask, hitsTriggers(t));
}

// Appends to out without clearing it. This is a coarse test on bounding boxes, not on exact
// shapes, and the trigger choice is the flag alone, not the project setting.
void PhysicsWorld::queryBounds(const Bounds& box, std::vector<Collider*>& out, uint32_t mask,
                               bool includeTriggers) {
  syncTransforms();
  // The objects found go into a list kept from query to query: the rope asks every sub-step.
  struct Visitor : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& objects;
    explicit Visitor(std::vector<const btCollisionObject*>& list) : objects(list) {}
    bool process(const btBroadphaseProxy* p) override {
      objects.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
      return true;
    }
  } v(impl_->boundsHits);
  // Clearing keeps the capacity, so repeated queries need not allocate again.
  v.objects.clear();
  world_->getBroadphase()->aabbTest(toBt(box.min()), toBt(box.max()), v);
  for (const btCollisionObject* o : v.objects) {
    if (o->getUserIndex() == kColliderObject) {
      auto* c = static_cast<Collider*>(o->getUserPointer());
      if (accepts(c, mask, includeTriggers)) out.push_back(c);
      continue;
    }
    if (o->getUserIndex() != kBodyObject) continue;
    auto* b = static_cast<RigidBody*>(o->getUserPointer());
    // The object's box has already matched, so with a single collider or a plain shape there are
    // no children to tell apart by bounds. Triggers are skipped even when asked for, as the body's
    // shape does not contain them; they are reported through objects of their own above.
    if (b->colliders().size() == 1 || !o->getCollisionShape()->isCompound()) {
      for (Collider* c : b->colliders())
        if (!c->isTrigger() && accepts(c, mask, includeTriggers)) out.push_back(c);
      continue;
    }
    // A compound's box also covers the gaps between its children, so each is tested by itself.
    // With children at x 0..1 and 9..10, a query over 4..5 matches the body's box but neither
    // child.
    for (Collider* c : b->colliders())
      if (!c->isTrigger() && accepts(c, mask, includeTriggers) && c->bounds().intersects(box))
        out.push_back(c);
  }
}

}  // namespace ra
