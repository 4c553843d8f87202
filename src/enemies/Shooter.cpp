#include "enemies/Shooter.h"

#include <cmath>

#include "enemies/EnemiesHolder.h"
#include "enemies/EnemyBrain.h"
#include "enemies/LevelBounds.h"
#include "enemies/LevelManager.h"
#include "enemies/Projectile.h"
#include "flow/LevelUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/Puppet.h"
#include "platform/render/LineRenderer.h"

namespace ra {

namespace {
constexpr float kBrainChest = 1.1f;   // the gunman's own chest above his feet, when no muzzle is set
constexpr float kBlinkPeriod = 0.2f;  // seconds of one on-off blink of the muzzle while aiming

Node* findTagged(Node& n, const std::string& tag) {
  if (n.tag == tag) return &n;
  for (int i = 0; i < n.childCount(); ++i)
    if (Node* found = findTagged(*n.child(i), tag)) return found;
  return nullptr;
}
}  // namespace

void Shooter::onFirstFrame() {
  if (!target)
    for (Node* root : engine().sceneRoots())
      if (Node* found = findTagged(*root, "Player")) {
        target = found;
        break;
      }
  for (Node* root : engine().sceneRoots())
    if (auto* b = root->getComponentInChildren<LevelBounds>()) {
      bounds_ = b;
      break;
    }
  if (EnemyBrain* b = brain.get()) lastDamage_ = b->currentDamage;
  showAim(false);
}

Vector3 Shooter::muzzlePoint() const {
  const EnemyBrain* b = brain.get();
  const Vector3 feet = b && b->rb ? b->rb->position() : node().position();
  // On the gunman's plane (the play plane): the gun hangs a little in front of it, and a shot
  // flying off the plane would pass what stands in its way.
  if (Node* m = muzzle.get(); m && m->activeInHierarchy()) return {m->position().x, m->position().y, feet.z};
  return feet + Vector3{0, kBrainChest, 0};
}

Vector3 Shooter::aimPoint() const {
  Node* t = target.get();
  return t ? t->position() + Vector3{0, chestHeight, 0} : muzzlePoint();
}

bool Shooter::armed() const {
  const EnemyBrain* b = brain.get();
  if (!b || b->isDead || !b->node().activeInHierarchy() || b->wasCaught || b->isRagdoll) return false;
  if (b->pm && !b->pm->isAlive()) return false;  // flung: lying limp
  if (stunned_ > 0 || !target) return false;
  if (const LevelUI* ui = LevelUI::ui.get(engine())) {
    if (ui->calledGameOver) return false;
    // Before the start a held start (the open meta screen) holds the gunmen too: nobody is shot
    // while shopping. Left alone on the start overlay, they shoot.
    if (!ui->gameStarted() && !ui->AutoDetectGameStart) return false;
  }
  const EnemiesHolder* roster = b->enemiesHolder.get();
  if (const LevelManager* lm = roster ? roster->lm.get() : nullptr; lm && lm->failed()) return false;
  const LevelBounds* bounds = bounds_.get();
  return !bounds || bounds->inPlayArea(muzzlePoint());
}

void Shooter::onPhysicsStep() {
  const float step = engine().time().fixedDeltaTime;
  if (EnemyBrain* b = brain.get(); b && b->currentDamage > lastDamage_) {
    lastDamage_ = b->currentDamage;
    stunned_ = stunSeconds;
  }
  stunned_ = std::max(0.0f, stunned_ - step);
  if (!armed()) {
    charge = 0;
    showAim(false);
    return;
  }
  const bool wasAiming = aiming();
  charge += step;
  if (charge >= fireInterval) {
    showAim(false);
    fire();
    charge = 0;
    return;
  }
  if (aiming()) {
    if (!wasAiming && aimFB) aimFB->Play(muzzlePoint(), 1);
    showAim(true);
  }
}

void Shooter::showAim(bool shown) {
  if (LineRenderer* line = aimLine.get()) {
    line->setEnabled(shown);
    if (shown) line->setPositions({muzzlePoint(), aimPoint()});
  }
  if (Node* flash = muzzleFlash.get()) {
    bool on = shown && std::fmod(charge, kBlinkPeriod) < kBlinkPeriod / 2;
    if (on) flash->setPosition(muzzlePoint());
    if (flash->activeSelf() != on) flash->setActive(on);
  }
  aimShown_ = shown;
}

void Shooter::fire() {
  const Vector3 from = muzzlePoint(), to = aimPoint();
  Vector3 d = to - from;
  const float len = d.length();
  if (len < 1e-4f) return;
  ++shotsFired;
  if (shotFB) shotFB->Play(from, 1);
  Node* shot = projectile.empty() ? nullptr : projectile.instantiate(engine(), nullptr, from, Quaternion::identity());
  Projectile* p = shot ? shot->getComponent<Projectile>() : nullptr;
  if (!p) return;
  p->velocity = d * (projectileSpeed / len);
  p->targetPoint = to;
  p->owner = brain;
  if (const EnemyBrain* b = brain.get())
    if (const EnemiesHolder* roster = b->enemiesHolder.get()) p->levelManager = roster->lm;
}

}  // namespace ra
