#include "enemies/LevelBounds.h"

#include <cmath>

#include "enemies/EnemyBrain.h"
#include "enemies/EnemyRagdollCollisions.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/RigidBody.h"

namespace ra {

namespace {
/// A body of a living enemy goes with its enemy; the enemy is judged by its root.
bool partOfLivingEnemy(const RigidBody& body) {
  const Node& n = body.node();
  if (const auto* brain = n.getComponent<EnemyBrain>()) return !brain->isDead;
  if (const auto* relay = n.getComponent<EnemyRagdollCollisions>()) return relay->eb && !relay->eb->isDead;
  return false;
}
}  // namespace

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
    for (RigidBody* b : root->getComponentsInChildren<RigidBody>(true)) bodies_.emplace_back(b);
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
  // The bounds first: looking for an enemy's components on every body each step costs more than
  // the whole test, and only a body outside needs it.
  for (const Ref<RigidBody>& ref : bodies_) {
    RigidBody* body = ref.get();
    if (!body || !body->isActiveAndEnabled() || contains(body->position())) continue;
    if (!partOfLivingEnemy(*body)) body->node().setActive(false);
  }
}

}  // namespace ra
