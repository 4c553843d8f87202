// The Bullet objects behind a PhysicsWorld and its bookkeeping. Internal to the physics layer.
#pragma once
#include <map>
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

/// A touching collider pair, keyed by the colliders' instance ids (lower first).
struct PairState {
  Ref<Collider> a, b;
  Ref<RigidBody> bodyA, bodyB;
  bool trigger = false;
  Vector3 relativeVelocity;          // a's body minus b's, at the begin
  std::vector<ContactPoint> points;  // from a's side
};
using PairKey = std::pair<uint64_t, uint64_t>;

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
  std::map<PairKey, PairState> pairs;
};

}  // namespace ra
