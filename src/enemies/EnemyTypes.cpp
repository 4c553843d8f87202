#include "enemies/EnemyTypes.h"

#include "enemies/EnemiesHolder.h"
#include "enemies/EnemyBrain.h"
#include "enemies/EnemyRagdollCollisions.h"
#include "enemies/Hazards.h"
#include "enemies/ImpactFeel.h"
#include "enemies/LevelBounds.h"
#include "enemies/LevelGoalText.h"
#include "enemies/LevelManager.h"
#include "enemies/Projectile.h"
#include "enemies/Shooter.h"
#include "enemies/Tesk_FaceController.h"
#include "platform/anim/Animator.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/Registry.h"
#include "platform/data/TypeBuilder.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/data/LayerMask.h"
#include "platform/data/TemplateRef.h"
#include "platform/ragdoll/Puppet.h"
#include "platform/ui/TextElement.h"

namespace ra {

namespace {
void registerFaces(Registry& r) {
  r.enumeration<FaceExpressions>({{"Normal", FaceExpressions::Normal},
                                  {"Happy", FaceExpressions::Happy},
                                  {"Sad", FaceExpressions::Sad},
                                  {"Cranky", FaceExpressions::Cranky},
                                  {"Dead", FaceExpressions::Dead}});
  r.structure<FaceExpressionClass>("FaceExpressionClass")
      .field("Expression", &FaceExpressionClass::Expression)
      .field("Eyes", &FaceExpressionClass::Eyes)
      .field("Mouth", &FaceExpressionClass::Mouth);
  r.component<Tesk_FaceController>("Tesk_FaceController")
      .field("myState", &Tesk_FaceController::myState)
      .field("allExpressions", &Tesk_FaceController::allExpressions)
      .method("SetState", &Tesk_FaceController::SetState);
}

void registerBrain(Registry& r) {
  r.component<EnemyBrain>("EnemyBrain")
      .field("enemiesHolder", &EnemyBrain::enemiesHolder)
      .field("anim", &EnemyBrain::anim)
      .field("rb", &EnemyBrain::rb)
      .field("pm", &EnemyBrain::pm)
      .field("isRagdoll", &EnemyBrain::isRagdoll)
      .field("faceController", &EnemyBrain::faceController)
      .field("collisionFB", &EnemyBrain::collisionFB)
      .field("deathFB", &EnemyBrain::deathFB)
      .field("MinWeight", &EnemyBrain::MinWeight)
      .field("MaxWeight", &EnemyBrain::MaxWeight)
      .field("hasGun", &EnemyBrain::hasGun)
      .field("isDead", &EnemyBrain::isDead)
      .field("currentDamage", &EnemyBrain::currentDamage)
      .field("maxDamage", &EnemyBrain::maxDamage)
      .field("otherExplosiveForce", &EnemyBrain::otherExplosiveForce)
      .field("attachedPoint", &EnemyBrain::attachedPoint)
      .field("meshHolder", &EnemyBrain::meshHolder)
      .field("gun", &EnemyBrain::gun)
      .field("wasCaught", &EnemyBrain::wasCaught)
      .method("GetCaught", &EnemyBrain::GetCaught)
      .method("SetWeights", &EnemyBrain::SetWeights)
      .method("OnDrag", &EnemyBrain::OnDrag)
      .method("OnStopDrag", &EnemyBrain::OnStopDrag)
      .method("EnableDissablePuppet", &EnemyBrain::EnableDissablePuppet)
      .method("Kill", &EnemyBrain::Kill);
  r.component<EnemyRagdollCollisions>("EnemyRagdollCollisions")
      .field("eb", &EnemyRagdollCollisions::eb)
      .field("initialized", &EnemyRagdollCollisions::initialized);
}

void registerRoster(Registry& r) {
  r.component<EnemiesHolder>("EnemiesHolder")
      .field("lm", &EnemiesHolder::lm)
      .field("AllEnemyBrains", &EnemiesHolder::AllEnemyBrains)
      .field("AliveEnemyBrains", &EnemiesHolder::AliveEnemyBrains)
      .field("remainingText", &EnemiesHolder::remainingText)
      .field("maxCount", &EnemiesHolder::maxCount);
  r.component<LevelBounds>("LevelBounds")
      .field("killHeight", &LevelBounds::killHeight)
      .range(-1e4, 1e4)
      .field("playAreaCenter", &LevelBounds::playAreaCenter)
      .range(-1e4, 1e4)
      .field("playAreaExtents", &LevelBounds::playAreaExtents)
      .range(0.1, 1e4)
      .field("offscreenSeconds", &LevelBounds::offscreenSeconds)
      .range(0, 1e4);
  r.component<LevelManager>("LevelManager")
      .field("pe", &LevelManager::pe)
      .field("hideWhenFinished", &LevelManager::hideWhenFinished)
      .method("onLevelEnded", &LevelManager::onLevelEnded)
      .method("onLevelFailed", &LevelManager::onLevelFailed);
}

void registerThreats(Registry& r) {
  r.component<Shooter>("Shooter")
      .field("brain", &Shooter::brain)
      .field("muzzle", &Shooter::muzzle)
      .field("target", &Shooter::target)
      .field("fireInterval", &Shooter::fireInterval)
      .range(0.5, 600)
      .field("aimSeconds", &Shooter::aimSeconds)
      .range(0.1, 10)
      .field("projectileSpeed", &Shooter::projectileSpeed)
      .range(0.1, 100)
      .field("stunSeconds", &Shooter::stunSeconds)
      .range(0, 60)
      .field("chestHeight", &Shooter::chestHeight)
      .range(-10, 10)
      .field("projectile", &Shooter::projectile)
      .field("aimLine", &Shooter::aimLine)
      .field("muzzleFlash", &Shooter::muzzleFlash)
      .field("aimFB", &Shooter::aimFB)
      .field("shotFB", &Shooter::shotFB)
      .field("charge", &Shooter::charge)
      .range(0, 600)
      .field("shotsFired", &Shooter::shotsFired)
      .range(0, 1e9);
  r.component<Projectile>("Projectile")
      .field("velocity", &Projectile::velocity)
      .range(-1e3, 1e3)
      .field("targetPoint", &Projectile::targetPoint)
      .range(-1e4, 1e4)
      .field("hitRadius", &Projectile::hitRadius)
      .range(0.01, 10)
      .field("radius", &Projectile::radius)
      .range(0, 10)
      .field("lifeSeconds", &Projectile::lifeSeconds)
      .range(0.1, 600)
      .field("blockingLayers", &Projectile::blockingLayers)
      .field("owner", &Projectile::owner)
      .field("levelManager", &Projectile::levelManager)
      .field("ball", &Projectile::ball)
      .field("blockFB", &Projectile::blockFB)
      .field("hitFB", &Projectile::hitFB)
      .field("age", &Projectile::age)
      .range(0, 1e6)
      .field("spent", &Projectile::spent)
      .field("blockedBy", &Projectile::blockedBy);
  r.component<KillZone>("KillZone")
      .field("killFB", &KillZone::killFB)
      .field("kills", &KillZone::kills)
      .range(0, 1e9);
  r.component<ExplosiveBarrel>("ExplosiveBarrel")
      .field("triggerSpeed", &ExplosiveBarrel::triggerSpeed)
      .range(0.1, 1e3)
      .field("radius", &ExplosiveBarrel::radius)
      .range(0.1, 100)
      .field("damage", &ExplosiveBarrel::damage)
      .range(0, 1e4)
      .field("force", &ExplosiveBarrel::force)
      .range(0, 1e3)
      .field("explodeFB", &ExplosiveBarrel::explodeFB)
      .field("exploded", &ExplosiveBarrel::exploded)
      .method("Explode", &ExplosiveBarrel::Explode);
  r.component<MovingPlatform>("MovingPlatform")
      .field("offset", &MovingPlatform::offset)
      .range(-100, 100)
      .field("period", &MovingPlatform::period)
      .range(0.1, 600)
      .field("phase", &MovingPlatform::phase)
      .range(0, 1);
}

void registerFeel(Registry& r) {
  r.component<ImpactFeel>("ImpactFeel")
      .field("HitFB", &ImpactFeel::HitFB)
      .field("KillFB", &ImpactFeel::KillFB)
      .field("LastKillFB", &ImpactFeel::LastKillFB)
      .field("FullImpactSpeed", &ImpactFeel::FullImpactSpeed)
      .range(0.1, 1e4)
      .field("MaxIntensity", &ImpactFeel::MaxIntensity)
      .range(0, 100);
  r.component<LevelGoalText>("LevelGoalText")
      .field("Text", &LevelGoalText::Text)
      .field("ShowSeconds", &LevelGoalText::ShowSeconds)
      .range(0, 60)
      .field("FadeSeconds", &LevelGoalText::FadeSeconds)
      .range(0, 60);
}
}  // namespace

void registerEnemyTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  registerFaces(r);
  registerBrain(r);
  registerRoster(r);
  registerFeel(r);
  registerThreats(r);
}

}  // namespace ra
