/*
 * Turns a limb's contact with a swung grabbable into a launch of the whole enemy. Init must bind a
 * brain first; until then contacts are ignored.
 */
#include "enemies/EnemyRagdollCollisions.h"

#include "enemies/EnemyBrain.h"
#include "enemies/EnemyHitter.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

namespace ra {

namespace {
/// A grabbable hits 1.2 times as hard as one enemy shoving another.
constexpr float kGrabbableShoveScale = 1.2f;
}  // namespace

void EnemyRagdollCollisions::Init(EnemyBrain* brain) {
  eb = brain;
  initialized = brain != nullptr;
}

void EnemyRagdollCollisions::onContactBegin(const ContactInfo& contact) {
  EnemyBrain* brain = eb.get();
  Collider* other = contact.collider.get();
  if (!initialized || !brain || !other) return;
  Node& otherNode = other->node();
  // Both the tag and an EnemyHitter on the same node are required.
  if (otherNode.tag != "Draggable") return;
  EnemyHitter* hitter = otherNode.getComponent<EnemyHitter>();
  if (!hitter) return;
  Vector3 from = node().position();
  Vector3 d = hitter->node().position() - from;
  float l = d.length();
  d = l < 0.00001f ? Vector3{} : d * (1 / l);
  // With otherExplosiveForce at 5 the push is 5 * 1.2 = 6; being explosive, it reaches each muscle
  // twice and the root once. Coinciding positions give a zero push, yet the enemy still goes limp.
  brain->LaunchEnemy(d * (brain->otherExplosiveForce * kGrabbableShoveScale), true, from);
}

}  // namespace ra
