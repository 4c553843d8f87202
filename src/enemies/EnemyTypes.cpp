#include "enemies/EnemyTypes.h"

#include "enemies/EnemiesHolder.h"
#include "enemies/EnemyBrain.h"
#include "enemies/EnemyRagdollCollisions.h"
#include "enemies/LevelBounds.h"
#include "enemies/LevelManager.h"
#include "enemies/Tesk_FaceController.h"
#include "platform/anim/Animator.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/Registry.h"
#include "platform/data/TypeBuilder.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/RigidBody.h"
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
      .describe("The mood this pair of pieces shows.")
      .field("Eyes", &FaceExpressionClass::Eyes)
      .describe("The eyes shown for the mood; may be absent.")
      .field("Mouth", &FaceExpressionClass::Mouth)
      .describe("The mouth shown for the mood; may be absent.");
  r.component<Tesk_FaceController>("Tesk_FaceController")
      .field("myState", &Tesk_FaceController::myState)
      .describe("The mood last applied. Starts Normal: the authored scene shows the normal face.")
      .field("allExpressions", &Tesk_FaceController::allExpressions)
      .describe("Every piece pair of the character; several pairs may share a mood.")
      .method("SetState", &Tesk_FaceController::SetState);
}

void registerBrain(Registry& r) {
  r.component<EnemyBrain>("EnemyBrain")
      .field("enemiesHolder", &EnemyBrain::enemiesHolder)
      .describe("The nearest roster among the ancestors; found before the first frame.")
      .field("anim", &EnemyBrain::anim)
      .describe("The first animator on the node or below; found before the first frame.")
      .field("rb", &EnemyBrain::rb)
      .describe("The enemy's root body (on this node); found before the first frame.")
      .field("pm", &EnemyBrain::pm)
      .describe("The active-ragdoll puppet with its muscles.")
      .field("isRagdoll", &EnemyBrain::isRagdoll)
      .describe("The puppet was made limp by OnDrag or EnableDissablePuppet.")
      .field("faceController", &EnemyBrain::faceController)
      .describe("The enemy's face; may be absent.")
      .field("collisionFB", &EnemyBrain::collisionFB)
      .describe("Played at a contact that does not kill.")
      .field("deathFB", &EnemyBrain::deathFB)
      .describe("Played at the killing contact.")
      .field("MinWeight", &EnemyBrain::MinWeight)
      .describe("Pin and muscle weight (0 to 1) while launched.")
      .field("MaxWeight", &EnemyBrain::MaxWeight)
      .describe("Pin and muscle weight (0 to 1) while standing.")
      .field("hasGun", &EnemyBrain::hasGun)
      .describe("The enemy carries a gun, dropped as a free body at death.")
      .field("isDead", &EnemyBrain::isDead)
      .describe("The enemy has died; it takes no more damage.")
      .field("currentDamage", &EnemyBrain::currentDamage)
      .describe("Sum of the relative speeds (world units/s) of the contacts taken so far.")
      .field("maxDamage", &EnemyBrain::maxDamage)
      .describe("Damage above which (strictly) the enemy dies.")
      .field("otherExplosiveForce", &EnemyBrain::otherExplosiveForce)
      .describe("Velocity change (world units/s) of the shove this enemy gives others.")
      .field("attachedPoint", &EnemyBrain::attachedPoint)
      .describe("Switched off when the enemy is launched.")
      .field("meshHolder", &EnemyBrain::meshHolder)
      .describe("The visible body, detached from the enemy at death so that it stays in the scene.")
      .field("gun", &EnemyBrain::gun)
      .describe("The carried gun; kinematic until death when hasGun.")
      .field("wasCaught", &EnemyBrain::wasCaught)
      .describe("The rope arm holds this enemy; cleared by GetCaught(false).")
      .method("GetCaught", &EnemyBrain::GetCaught)
      .method("SetWeights", &EnemyBrain::SetWeights)
      .method("OnDrag", &EnemyBrain::OnDrag)
      .method("OnStopDrag", &EnemyBrain::OnStopDrag)
      .method("EnableDissablePuppet", &EnemyBrain::EnableDissablePuppet);
  r.component<EnemyRagdollCollisions>("EnemyRagdollCollisions")
      .field("eb", &EnemyRagdollCollisions::eb)
      .describe("The brain of the enemy this muscle belongs to.")
      .field("initialized", &EnemyRagdollCollisions::initialized)
      .describe("True once Init received a brain.");
}

void registerRoster(Registry& r) {
  r.component<EnemiesHolder>("EnemiesHolder")
      .field("lm", &EnemiesHolder::lm)
      .describe("The nearest level manager among the ancestors; found at creation.")
      .field("AllEnemyBrains", &EnemiesHolder::AllEnemyBrains)
      .describe("The enemies found at creation, in hierarchy order.")
      .field("AliveEnemyBrains", &EnemiesHolder::AliveEnemyBrains)
      .describe("The enemies found at creation that have not reported their death.")
      .field("remainingText", &EnemiesHolder::remainingText)
      .describe("Shows the remaining count as \"alive/total\".")
      .field("maxCount", &EnemiesHolder::maxCount)
      .describe("Number of enemies found at creation.");
  r.component<LevelBounds>("LevelBounds")
      .field("killHeight", &LevelBounds::killHeight)
      .describe("World height (units) below which a body has left the level.")
      .range(-1e4, 1e4)
      .field("playAreaCenter", &LevelBounds::playAreaCenter)
      .describe("Centre of the play area's box (world units).")
      .range(-1e4, 1e4)
      .field("playAreaExtents", &LevelBounds::playAreaExtents)
      .describe("Half sizes of the play area's box (world units); above it or beside it a body has left.")
      .range(0.1, 1e4)
      .field("offscreenSeconds", &LevelBounds::offscreenSeconds)
      .describe(
          "Game seconds (slowed with time) a living enemy may stay out of the play area before it dies.")
      .range(0, 1e4);
  r.component<LevelManager>("LevelManager")
      .field("pe", &LevelManager::pe)
      .describe(
          "The player's effects (the rope arm's Player_Effects), the first on this node or below; found at "
          "creation.")
      .field("hideWhenFinished", &LevelManager::hideWhenFinished)
      .describe(
          "Nodes the finished panel would show through (a tutorial hint); switched off at the level end.")
      .method("onLevelEnded", &LevelManager::onLevelEnded);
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
}

}  // namespace ra
