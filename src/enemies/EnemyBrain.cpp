#include "enemies/EnemyBrain.h"

#include "enemies/EnemiesHolder.h"
#include "enemies/EnemyRagdollCollisions.h"
#include "enemies/ImpactFeel.h"
#include "enemies/Tesk_FaceController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/Puppet.h"

namespace ra {

namespace {
/// Unit vector from `from` to `to`; zero when the points (nearly) coincide.
Vector3 directionBetween(Vector3 from, Vector3 to) {
  Vector3 d = to - from;
  float l = d.length();
  return l < 0.00001f ? Vector3{} : d * (1 / l);
}
}  // namespace

void EnemyBrain::onFirstFrame() {
  enemiesHolder = node().getComponentInParent<EnemiesHolder>();
  anim = node().getComponentInChildren<Animator>();
  rb = node().getComponent<RigidBody>();
  SetWeights(MaxWeight);
  setFace(FaceExpressions::Happy);
  if (hasGun) {
    if (anim) anim->setTrigger("hasGun");
    if (gun) {
      gun->node().setActive(true);
      gun->setKinematic(true);
    }
  }
  prepareRagdoll();
}

void EnemyBrain::prepareRagdoll() {
  if (!pm) return;
  // Copy the node list first: adding components must not disturb the walk over the muscles.
  std::vector<Ref<Node>> limbs;
  for (const Muscle& m : pm->muscles) limbs.push_back(m.node);
  for (const Ref<Node>& limb : limbs) {
    Node* n = limb.get();
    if (!n || !n->getComponent<RigidBody>()) continue;
    n->tag = "EnemyMuscle";
    n->addComponent<EnemyRagdollCollisions>().Init(this);
  }
}

void EnemyBrain::setFace(FaceExpressions expression) {
  if (faceController) faceController->SetState(expression);
}

void EnemyBrain::SetWeights(float weight) {
  // Death is final: a dead body stays limp whatever a release or a wired event asks of it.
  if (isDead) return;
  if (pm) pm->setWeights(weight, weight);
}

void EnemyBrain::GetCaught(bool isCaught) {
  wasCaught = isCaught;
  if (isCaught) inPlay_ = true;
  if (isCaught || isDead) return;
  SetWeights(MaxWeight);
  setFace(FaceExpressions::Happy);
}

void EnemyBrain::LaunchEnemy(Vector3 Force, bool explosive, Vector3 Pos) {
  if (isDead) return;
  inPlay_ = true;
  SetWeights(MinWeight);
  if (rb) rb->addForce(Force, ForceMode::VelocityChange);
  if (attachedPoint) attachedPoint->setActive(false);
  if (!pm) return;
  pm->setState(PuppetState::Dead);
  for (const Muscle& m : pm->muscles)
    if (RigidBody* body = m.body()) body->addForce(Force, ForceMode::VelocityChange);
  if (!explosive) return;
  for (const Muscle& m : pm->muscles)
    if (RigidBody* body = m.body()) body->addForceAtPosition(Force, Pos, ForceMode::VelocityChange);
}

void EnemyBrain::OnDrag() {
  if (isDead) return;
  inPlay_ = true;
  if (pm) pm->setState(PuppetState::Dead);
  isRagdoll = true;
}

void EnemyBrain::OnStopDrag() {
  if (isDead) return;
  if (pm) pm->setState(PuppetState::Alive);
  isRagdoll = false;
}

void EnemyBrain::EnableDissablePuppet(bool active) {
  if (isDead) return;
  if (pm) pm->setState(active ? PuppetState::Dead : PuppetState::Alive);
  isRagdoll = active;
}

void EnemyBrain::KillOutOfBounds() {
  if (isDead) return;
  die(rb ? rb->position() : node().position());
}

void EnemyBrain::MatchRagdollToRoot() {
  if (!pm || !rb) return;
  EndCarry();
  const Vector3 v = rb->velocity(), w = rb->angularVelocity();
  for (const Muscle& m : pm->muscles)
    if (RigidBody* body = m.body(); body && body != rb.get()) {
      body->setVelocity(v);
      body->setAngularVelocity(w);
    }
}

void EnemyBrain::CarryRagdoll(Vector3 move) {
  if (!pm || isDead) return;
  // Held, the ragdoll moves as one piece with its root: joints pulled by a root that jumps a
  // finger's move each step would open (and a teleported limb would still be dragged on by the
  // joint toward the root's speed). Kinematic limbs follow exactly and still push what they meet.
  for (const Muscle& m : pm->muscles)
    if (RigidBody* body = m.body(); body && body != rb.get()) {
      if (!carried_) body->setKinematic(true);
      if (move.sqrLength() > 0) body->node().setPosition(body->position() + move);
    }
  carried_ = true;
}

void EnemyBrain::EndCarry() {
  if (!carried_ || !pm) return;
  carried_ = false;
  for (const Muscle& m : pm->muscles)
    if (RigidBody* body = m.body(); body && body != rb.get()) body->setKinematic(false);
}

void EnemyBrain::onContactBegin(const ContactInfo& contact) {
  if (isDead) return;
  // The rope sets wasCaught itself, so the catch is read here as well as in GetCaught. A
  // kinematic body (a moving platform) is part of the level: riding it is no hit.
  const RigidBody* by = contact.rigidbody.get();
  if (wasCaught || (by && !by->isKinematic())) inPlay_ = true;
  if (!inPlay_) return;  // settling onto the static level
  // A contact without points (its partner already left) still counts; it happens at the body.
  Vector3 point = contact.contacts.empty() ? node().position() : contact.contacts.front().point;
  TakeDamage(contact.relativeVelocity.length(), point);
}

void EnemyBrain::Kill(Vector3 point) {
  // A hazard's kill is a blow of no measured strength.
  if (!isDead) die(point, ImpactFeel::kUnmeasuredBlow);
}

void EnemyBrain::TakeDamage(float amount, Vector3 point) {
  if (isDead) return;
  currentDamage += amount;
  if (currentDamage > maxDamage) {
    die(point, amount);
    return;
  }
  if (collisionFB) collisionFB->Play(point, 1);
  if (ImpactFeel* feel = ImpactFeel::feel.get(engine())) feel->Hit(point, amount);
}

void EnemyBrain::die(Vector3 point, float blowSpeed) {
  Ref<EnemyBrain> self(this);
  EnemiesHolder* roster = enemiesHolder.get();
  if (roster) roster->EnemyKilled(this);
  if (!self) return;  // the report tore the level down
  const bool last = roster && roster->AliveEnemyBrains.empty();
  // Dying in the arm's hold: the body falls as a ragdoll, not frozen where it was carried.
  EndCarry();
  isDead = true;
  // Limp for good: the brain's node goes inactive below, and nothing may revive the drives.
  if (pm) pm->setState(PuppetState::Dead);
  isRagdoll = true;
  if (deathFB) deathFB->Play(point, 1);
  if (ImpactFeel* feel = ImpactFeel::feel.get(engine()); feel && blowSpeed != 0) feel->Kill(point, blowSpeed, last);
  setFace(FaceExpressions::Dead);
  if (rb) rb->setConstraints(FreezeRotationX | FreezeRotationY);
  if (meshHolder) meshHolder->setParent(nullptr, true);
  node().setActive(false);
  if (hasGun && gun) gun->setKinematic(false);
}

void EnemyBrain::onTriggerEnter(Collider& other) {
  if (isDead) return;
  Node& otherNode = other.node();
  if (otherNode.tag != "Enemy") return;
  EnemyBrain* shoved = otherNode.getComponent<EnemyBrain>();
  // A trigger of this enemy's own body meeting its own collider is no shove.
  if (!shoved || shoved == this) return;
  Log::log(" LaunchEnemy ");
  Vector3 d = directionBetween(shoved->node().position(), node().position());
  shoved->LaunchEnemy(d * otherExplosiveForce, true, node().position());
}

}  // namespace ra
