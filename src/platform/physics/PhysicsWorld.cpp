#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RigidBody.h"

namespace ra {

namespace {
using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

int layerOf(const btCollisionObject& o) {
  if (o.getUserIndex() == kBodyObject) return static_cast<RigidBody*>(o.getUserPointer())->node().layer;
  if (o.getUserIndex() == kColliderObject) return static_cast<Collider*>(o.getUserPointer())->node().layer;
  return 0;
}
bool isTriggerObject(const btCollisionObject& o) {
  return o.getUserIndex() == kColliderObject && static_cast<Collider*>(o.getUserPointer())->isTrigger();
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  auto& i = *impl_;
  i.world = std::make_unique<btDiscreteDynamicsWorld>(&i.dispatcher, &i.broadphase, &i.solver, &i.config);
  i.filter.world = this;
  i.world->getPairCache()->setOverlapFilterCallback(&i.filter);
  i.world->setGravity(toBt(settings_.gravity));
  // Same input, same order, same result: no randomised solver order.
  i.world->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  // Fast bodies are swept by stopTunnelling; Bullet's own sweep (which it runs only for bodies of
  // one convex shape) would do the same work again.
  i.world->getDispatchInfo().m_useContinuous = false;
  world_ = i.world.get();
  // Room for a busy level's contacts from the start, so the step that first meets that many does
  // not grow the lists mid-game.
  constexpr size_t kPairs = 512, kPoints = 2048;
  for (TouchingPairs* p : {&i.pairs, &i.lastPairs}) {
    p->pairs.reserve(kPairs);
    p->points.reserve(kPoints);
  }
  i.raw.reserve(kPoints);
  i.events.reserve(kPairs);
  i.begins.reserve(kPairs);
  i.delivering.reserve(kPairs);
}

PhysicsWorld::~PhysicsWorld() {
  // Components leave the world before subsystems go; anything left is dropped from Bullet here.
  auto& w = *impl_->world;
  for (int i = w.getNumConstraints() - 1; i >= 0; --i) w.removeConstraint(w.getConstraint(i));
  for (int i = w.getNumCollisionObjects() - 1; i >= 0; --i)
    w.removeCollisionObject(w.getCollisionObjectArray()[i]);
}

void PhysicsWorld::setSettings(const PhysicsSettings& s) {
  settings_ = s;
  world_->setGravity(toBt(s.gravity));
  for (RigidBody* b : impl_->bodies) b->applyFlags();
}

bool PhysicsWorld::hitsTriggers(TriggerInteraction t) const {
  return t == TriggerInteraction::Collide ||
         (t == TriggerInteraction::UseGlobal && settings_.queriesHitTriggers);
}

bool PhysicsWorld::shouldCollide(const btCollisionObject& a, const btCollisionObject& b) const {
  RigidBody* ba = bodyOf(&a);
  RigidBody* bb = bodyOf(&b);
  if (!ba && !bb) return false;  // static against static never matters
  if (ba == bb) return false;    // a body's own triggers
  if (!settings_.layersCollide(layerOf(a), layerOf(b))) return false;
  bool trigger = isTriggerObject(a) || isTriggerObject(b);
  bool dynamic = (ba && !ba->isKinematic()) || (bb && !bb->isKinematic());
  return trigger || dynamic;
}

// ---- Membership --------------------------------------------------------------------------------

void PhysicsWorld::addBody(RigidBody& b) {
  membershipChanged_ = true;
  impl_->bodies.push_back(&b);
  impl_->bodiesSorted = false;
  world_->addRigidBody(b.bulletBody());
  b.applyFlags();
}

void PhysicsWorld::removeBody(RigidBody& b) {
  membershipChanged_ = true;
  releaseJointsOf(b);
  world_->removeRigidBody(b.bulletBody());
  std::erase(impl_->bodies, &b);
}

void PhysicsWorld::addObject(Collider& c) {
  membershipChanged_ = true;
  impl_->objects.push_back(&c);
  world_->addCollisionObject(c.object_.get());
}

void PhysicsWorld::removeObject(Collider& c) {
  membershipChanged_ = true;
  world_->removeCollisionObject(c.object_.get());
  std::erase(impl_->objects, &c);
}

void PhysicsWorld::addJoint(Joint& j) { impl_->joints.push_back(&j); }

void PhysicsWorld::removeJoint(Joint& j) {
  j.release();
  std::erase(impl_->joints, &j);
}

void PhysicsWorld::releaseJointsOf(RigidBody& b) {
  for (Joint* j : impl_->joints)
    if (j->builtA_ == &b || j->builtB_ == &b) j->release();
}

// ---- Sync --------------------------------------------------------------------------------------

void PhysicsWorld::syncTransforms() {
  // Nothing moved since the last sync and no member changed: Bullet is current.
  if (engine_.anyPoseVersion() == syncedPoseVersion_ && !membershipChanged_) return;
  for (RigidBody* b : impl_->bodies) {
    bool moved = b->node().poseVersion() != b->syncedVersion_;
    if (moved) {
      b->pullPoseFromNode();
      world_->updateSingleAabb(b->bulletBody());
    }
    // Child colliders moved by code relative to their body.
    bool childMoved = false;
    for (Collider* c : b->shapeColliders_) {
      if (&c->node() == &b->node() || c->node().poseVersion() == c->syncedVersion_) continue;
      Vector3 p;
      Quaternion r;
      c->shapePose(p, r);
      Quaternion inv = b->node().rotation().inverse();
      Vector3 rp = inv * (p - b->node().position());
      c->syncedVersion_ = c->node().poseVersion();
      if ((rp - c->relPosition_).sqrLength() > 1e-10f ||
          Quaternion::dot(inv * r, c->relRotation_) < 0.999999f)
        childMoved = true;
    }
    if (childMoved) b->rebuildShape();
  }
  for (Collider* c : impl_->objects) {
    if (c->node().poseVersion() == c->syncedVersion_) continue;
    c->updateOwnObjectPose();
    world_->updateSingleAabb(c->object_.get());
  }
  syncedPoseVersion_ = engine_.anyPoseVersion();
  membershipChanged_ = false;
}

void PhysicsWorld::writeBack() {
  auto& bodies = impl_->bodies;
  if (!impl_->bodiesSorted) {
    // Parents first, so that a parent's write does not move a child after the child's write.
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](RigidBody* a, RigidBody* b) { return a->node().depth() < b->node().depth(); });
    impl_->bodiesSorted = true;
  }
  for (RigidBody* b : bodies) {
    if (b->isKinematic()) {
      if (b->node().poseVersion() == b->syncedVersion_) b->pushPoseToNode();  // movePosition targets
      continue;
    }
    if (b->bulletBody()->isActive()) b->pushPoseToNode();
  }
  for (RigidBody* b : bodies) b->recordSyncedVersions();
}

void PhysicsWorld::stopTunnelling() {
  // A dynamic body that moved more than half its thinnest size this step is swept from where it
  // was; if it passed into or through a solid (static or kinematic, not a trigger) it is put back at
  // the first touch and loses the speed that took it in. Other dynamic bodies are Bullet's to
  // resolve and are not swept against.
  bool solidsGathered = false;
  for (RigidBody* b : impl_->bodies) {
    btRigidBody& bt = *b->bulletBody();
    float threshold = float(bt.getCcdMotionThreshold());
    if (b->isKinematic() || threshold <= 0 || !bt.isActive()) continue;
    Vector3 from = b->preStepCenter_;
    Vector3 move = fromBt(bt.getWorldTransform().getOrigin()) - from;
    float length = move.length();
    if (!(length > threshold)) continue;
    if (!solidsGathered) gatherSolids();
    solidsGathered = true;
    RaycastHit hit;
    uint32_t mask = settings_.collisionMatrix[size_t(b->node().layer & 31)];
    if (!sphereSweepToSolid(from, move, float(bt.getCcdSweptSphereRadius()), mask, hit)) continue;
    btTransform t = bt.getWorldTransform();
    t.setOrigin(toBt(from + move / length * hit.distance));
    bt.setWorldTransform(t);
    bt.setInterpolationWorldTransform(t);
    Vector3 v = fromBt(bt.getLinearVelocity());
    float into = Vector3::dot(v, hit.normal);
    if (into < 0) bt.setLinearVelocity(toBt(v - hit.normal * into));
  }
}

void PhysicsWorld::physicsStep(float dt) {
  auto t0 = Clock::now();
  syncTransforms();
  for (RigidBody* b : impl_->bodies) b->beforeStep(dt);
  stepJoints(dt);
  auto t1 = Clock::now();
  times_.syncIn = std::chrono::duration<double>(t1 - t0).count();
  world_->stepSimulation(dt, 0, dt);
  stopTunnelling();
  auto t2 = Clock::now();
  times_.simulate = std::chrono::duration<double>(t2 - t1).count();
  writeBack();
  auto t3 = Clock::now();
  times_.syncOut = std::chrono::duration<double>(t3 - t2).count();
  notifyContacts();
  times_.notify = since(t3);
}

void PhysicsWorld::stepJoints(float dt) {
  // A joint may be created or released by hooks; walk a copy, kept from step to step.
  auto& joints = impl_->jointWalk;
  joints.assign(impl_->joints.begin(), impl_->joints.end());
  for (Joint* j : joints) {
    j->ensure();
    j->applyDrive(dt);
  }
}

size_t PhysicsWorld::touchingPairCount() const { return impl_->pairs.size(); }

}  // namespace ra
