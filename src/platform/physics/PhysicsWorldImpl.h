// The Bullet objects behind a PhysicsWorld and its bookkeeping. Internal to the physics layer.
// Private to platform/physics.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace ra {

/// Broadphase filter: layers, static-static pairs and a body's own triggers.
struct LayerFilter : btOverlapFilterCallback {
  const PhysicsWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return world->shouldCollide(*static_cast<const btCollisionObject*>(a->m_clientObject),
                                *static_cast<const btCollisionObject*>(b->m_clientObject));
  }
};

using PairKey = std::pair<uint64_t, uint64_t>;

/// One contact point of a touching pair, from a's side.
struct PairPoint {
  Vector3 point, normal;
  float separation = 0;
};

/// A touching collider pair, keyed by the colliders' instance ids (lower first).
struct PairState {
  PairKey key;
  Ref<Collider> a, b;
  Ref<RigidBody> bodyA, bodyB;
  bool trigger = false;
  Vector3 relativeVelocity;       // a's body minus b's, at the begin
  uint32_t first = 0, count = 0;  // its points in the step's point list
};

/// One step's touching pairs, sorted by key, and their points. Kept and refilled step after step,
/// so a steady scene allocates nothing.
struct TouchingPairs {
  std::vector<PairState> pairs;
  std::vector<PairPoint> points;
  size_t size() const { return pairs.size(); }
};

/// A contact point as read from Bullet, before it is grouped into its pair.
struct RawContact {
  PairKey key;
  Collider* a;
  Collider* b;
  PairPoint p;
  uint32_t arrival;  // its place in Bullet's order, which its pair's points keep
};

/// A begin (index into this step's pairs) or an end (index into the last step's).
struct PairEvent {
  bool begin;
  uint32_t index;
};

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  LayerFilter filter;

  std::vector<RigidBody*> bodies;  // kept parents-before-children for the write-back
  bool bodiesSorted = true;
  std::vector<Collider*> objects;  // colliders with an object of their own (static or trigger)
  std::vector<Joint*> joints;
  std::vector<Joint*> jointWalk;  // the copy of joints a step walks
  TouchingPairs pairs, lastPairs;
  std::vector<RawContact> raw;
  std::vector<PairEvent> events;
  std::vector<PairEvent> begins;      // a step's begins while its ends are found
  std::vector<PairEvent> delivering;  // the copy of events a delivery walks
  ContactInfo delivered;              // the view each hook is handed, refilled per delivery
  std::vector<const btCollisionObject*> boundsHits;  // queryBounds' broadphase hits
  std::vector<btCollisionObject*> solids;            // what the tunnelling guard sweeps against
};

}  // namespace ra
