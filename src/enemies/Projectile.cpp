#include "enemies/Projectile.h"

#include <algorithm>

#include "enemies/EnemyBrain.h"
#include "enemies/EnemyRagdollCollisions.h"
#include "enemies/Hazards.h"
#include "enemies/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ragdoll/Puppet.h"

namespace ra {

namespace {
constexpr float kLinger = 1.5f;  // seconds a spent shot stays for its feedbacks to play

/// Share (0..1) of the segment from a to b nearest to p.
float nearestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 d = b - a;
  float l2 = Vector3::dot(d, d);
  return l2 < 1e-12f ? 0 : std::clamp(Vector3::dot(p - a, d) / l2, 0.0f, 1.0f);
}
}  // namespace

bool Projectile::ownersPart(const Node& n) const {
  const EnemyBrain* mine = owner.get();
  if (!mine) return false;
  if (n.getComponent<EnemyBrain>() == mine) return true;
  if (const auto* relay = n.getComponent<EnemyRagdollCollisions>()) return relay->eb.get() == mine;
  // The gun and other parts of the gunman's rig.
  const Node* rig = mine->node().parent();
  return rig && rig->isAncestorOf(n);
}

bool Projectile::passes(const Node& n) const {
  if (ownersPart(n)) return true;
  // Gunmen shoot past the enemies who still stand: only one that is held, flung or dead is in
  // the way (the player's shield).
  const EnemyBrain* b = livingEnemyOf(n);
  return b && !b->wasCaught && !b->isRagdoll && (!b->pm || b->pm->isAlive());
}

void Projectile::onPhysicsStep() {
  const float dt = engine().time().fixedDeltaTime;
  age += dt;
  if (spent) {
    if (age >= kLinger) node().destroy();
    return;
  }
  if (age >= lifeSeconds) return end({}, node().position());
  const Vector3 from = node().position(), to = from + velocity * dt;
  const Vector3 d = to - from;
  const float len = d.length();
  if (len < 1e-6f) return;
  // What comes first along this step's flight: a blocking body or the player's chest.
  float hitAt = 2;
  const float t = nearestOnSegment(from, to, targetPoint);
  if (Vector3::distance(Vector3::lerpUnclamped(from, to, t), targetPoint) <= hitRadius) hitAt = t;
  float blockAt = 2;
  RaycastHit block;
  auto hits = engine().subsystem<PhysicsWorld>().raycastAll(Ray(from, d * (1 / len)), len + radius,
                                                            blockingLayers.value, TriggerInteraction::Ignore);
  for (const RaycastHit& h : hits) {
    const Collider* c = h.collider.get();
    if (!c || passes(c->node())) continue;
    block = h;
    blockAt = std::max(0.0f, h.distance - radius) / len;
    break;
  }
  if (blockAt <= 1 && blockAt <= hitAt) {
    blockedBy = Ref<Node>(&block.collider->node());
    return end(blockFB, block.point);
  }
  if (hitAt <= 1) {
    Ref<Projectile> self(this);
    const Vector3 at = Vector3::lerpUnclamped(from, to, hitAt);
    if (LevelManager* lm = levelManager.get()) lm->onLevelFailed();
    if (!self) return;
    return end(hitFB, at);
  }
  node().setPosition(to);
}

void Projectile::end(const Ref<FeedbackPlayerBase>& fb, Vector3 at) {
  spent = true;
  age = 0;
  if (Node* b = ball.get()) b->setActive(false);
  if (FeedbackPlayerBase* f = fb.get()) f->Play(at, 1);
}

}  // namespace ra
