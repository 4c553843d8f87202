#include "enemies/LevelBounds.h"

#include <cmath>

#include "enemies/EnemyBrain.h"
#include "enemies/EnemyRagdollCollisions.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/RigidBody.h"

namespace ra {

bool LevelBounds::WatchedBody::partOfLivingEnemy() const {
  // A body of a living enemy goes with its enemy; the enemy is judged by its root.
  if (const EnemyBrain* b = brain.get()) return !b->isDead;
  const EnemyRagdollCollisions* r = relay.get();
  return r && r->eb && !r->eb->isDead;
}

bool LevelBounds::contains(Vector3 p) const {
  Vector3 d = p - playAreaCenter;
  return p.y >= killHeight && std::fabs(d.x) <= playAreaExtents.x && std::fabs(d.y) <= playAreaExtents.y &&
         std::fabs(d.z) <= playAreaExtents.z;
}

bool LevelBounds::inPlayArea(Vector3 p) const {
  const Camera* cam = Camera::main(engine());
  if (!cam) return true;
  const Node& n = cam->node();
  Vector3 local = n.rotation().inverse() * (p - n.position());
  if (local.z <= 0) return false;
  Vector2 h = cam->supportedHalfExtentAtUnitDepth();
  return std::fabs(local.x) <= h.x * local.z && std::fabs(local.y) <= h.y * local.z;
}

void LevelBounds::onFirstFrame() {
  // Dead enemies' bodies are detached to the scene's top, so the whole scene is looked at.
  for (Node* root : engine().sceneRoots()) {
    for (EnemyBrain* b : root->getComponentsInChildren<EnemyBrain>(true)) enemies_.emplace_back(b);
    for (RigidBody* b : root->getComponentsInChildren<RigidBody>(true))
      bodies_.push_back({b, b->node().getComponent<EnemyBrain>(), b->node().getComponent<EnemyRagdollCollisions>()});
  }
  outside_.assign(enemies_.size(), 0);
}

void LevelBounds::onPhysicsStep() {
  const float step = engine().time().fixedDeltaTime;  // scaled seconds per step
  for (size_t i = 0; i < enemies_.size(); ++i) {
    EnemyBrain* brain = enemies_[i].get();
    if (!brain || brain->isDead || !brain->isActiveAndEnabled()) continue;
    Vector3 at = brain->rb ? brain->rb->position() : brain->node().position();
    outside_[i] = inPlayArea(at) ? 0 : outside_[i] + step;
    if (!contains(at) || outside_[i] >= offscreenSeconds) brain->KillOutOfBounds();
  }
  // The bounds first: only a body outside needs to know whether it is part of a living enemy.
  for (const WatchedBody& watched : bodies_) {
    RigidBody* body = watched.body.get();
    if (!body || !body->isActiveAndEnabled() || contains(body->position())) continue;
    if (!watched.partOfLivingEnemy()) body->node().setActive(false);
  }
}

}  // namespace ra
