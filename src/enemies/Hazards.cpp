#include "enemies/Hazards.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/EnemyBrain.h"
#include "enemies/EnemyRagdollCollisions.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace ra {

EnemyBrain* livingEnemyOf(const Node& n) {
  EnemyBrain* b = n.getComponent<EnemyBrain>();
  if (!b)
    if (const auto* relay = n.getComponent<EnemyRagdollCollisions>()) b = relay->eb.get();
  return b && !b->isDead ? b : nullptr;
}

void KillZone::onTriggerEnter(Collider& other) {
  // Only a body falls in: an enemy's wide shove trigger reaching over the edge is no fall.
  if (other.isTrigger()) return;
  EnemyBrain* b = livingEnemyOf(other.node());
  if (!b) return;
  const Vector3 at = other.node().position();
  ++kills;
  if (killFB) killFB->Play(at, 1);
  b->Kill(at);
}

void ExplosiveBarrel::onContactBegin(const ContactInfo& contact) {
  if (contact.relativeVelocity.length() >= triggerSpeed) Explode();
}

void ExplosiveBarrel::Explode() {
  if (exploded) return;
  exploded = true;
  const Vector3 at = node().position();
  // Each enemy once, however many of its limbs lie in the blast, nearest part first.
  std::vector<EnemyBrain*> hurt;
  for (Collider* c : engine().subsystem<PhysicsWorld>().overlapSphere(at, radius, kAllLayers, TriggerInteraction::Ignore))
    if (EnemyBrain* b = livingEnemyOf(c->node()); b && std::find(hurt.begin(), hurt.end(), b) == hurt.end())
      hurt.push_back(b);
  if (FeedbackPlayerBase* fb = explodeFB.get()) {
    fb->node().setParent(nullptr, true);  // the burst outlives the barrel
    fb->Play(at, 1);
  }
  Ref<ExplosiveBarrel> self(this);
  for (EnemyBrain* b : hurt) {
    Ref<EnemyBrain> alive(b);
    Vector3 from = b->rb ? b->rb->position() : b->node().position();
    Vector3 away = from - at;
    float dist = away.length();
    away = dist > 1e-4f ? away * (1 / dist) : Vector3{0, 1, 0};
    const float falloff = 1 - 0.5f * std::min(1.0f, dist / radius);
    b->LaunchEnemy((away + Vector3{0, 0.6f, 0}) * (force * falloff), false, at);
    if (alive) b->TakeDamage(damage * falloff, from);
    if (!self) return;  // the last death ended the level
  }
  node().setActive(false);
}

void MovingPlatform::onFirstFrame() {
  start_ = node().localPosition();
  t_ = phase * period;
}

void MovingPlatform::onPhysicsStep() {
  if (period <= 0) return;
  t_ = std::fmod(t_ + engine().time().fixedDeltaTime, period);
  // 0 at the start, 1 at the far end, eased: a cosine there and back.
  const float u = 0.5f - 0.5f * std::cos(t_ / period * 6.2831853f);
  node().setLocalPosition(start_ + offset * u);
}

}  // namespace ra
