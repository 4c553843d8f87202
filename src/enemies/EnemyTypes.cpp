/*
 * Describes the enemy side of the game to the data registry: each type's name, its fields with a
 * text and often a range, and the methods offered by name. registerEnemyTypes is the entry point;
 * it passes the shared registry through five helpers, one per group of types. Within a chain,
 * describe and range belong to the field named just before them, so the order of calls matters
 * when a field is added. The quoted names are independent of the C++ members: renaming a member
 * does not rename its entry.
 */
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
  // Each mood is tied to its text by an explicit pair, so reordering the enumerators does not
  // change which name means which mood. A new mood needs its own pair here.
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
  // The Normal start is short-lived on an enemy with a faceController: EnemyBrain asks for Happy
  // before its first frame and for Dead when it dies.
  r.component<Tesk_FaceController>("Tesk_FaceController")
      .field("myState", &Tesk_FaceController::myState)
      .describe("The mood last applied. Starts Normal: the authored scene shows the normal face.")
      .field("allExpressions", &Tesk_FaceController::allExpressions)
      .describe("Every piece pair of the character; several pairs may share a mood.")
      .method("SetState", &Tesk_FaceController::SetState);
}

// Mixes settings with state the brain writes while running. enemiesHolder, anim and rb are looked
// up again in onFirstFrame, so a value stored for them is replaced there. The private carry and
// in-play flags are left out, and LaunchEnemy, TakeDamage and KillOutOfBounds are not offered by
// name.
void registerBrain(Registry& r) {
  // The damage limit is strict: with maxDamage 10, counted contacts of 4 and 6 bring currentDamage
  // to exactly 10 and the enemy lives; a further one of 0.5 kills it. On a dead enemy SetWeights,
  // OnDrag, OnStopDrag, EnableDissablePuppet and Kill return at once, while GetCaught still
  // updates wasCaught. hasGun without a gun still sets the animator's trigger, but there is
  // nothing to show or drop.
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
      .method("EnableDissablePuppet", &EnemyBrain::EnableDissablePuppet)
      .method("Kill", &EnemyBrain::Kill);
  // Both fields are filled at run time: before its first frame the brain adds a relay to each
  // muscle node that has a rigid body and calls Init on it, so a scene need not author them.
  r.component<EnemyRagdollCollisions>("EnemyRagdollCollisions")
      .field("eb", &EnemyRagdollCollisions::eb)
      .describe("The brain of the enemy this muscle belongs to.")
      .field("initialized", &EnemyRagdollCollisions::initialized)
      .describe("True once Init received a brain.");
}

void registerRoster(Registry& r) {
  // maxCount and the two lists are results of the scan at creation, not settings. EnemyBrain::die
  // reads AliveEnemyBrains straight after EnemyKilled: an empty list there marks the blow as the
  // last kill, so the dying enemy must already have been taken out.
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
  // The extents are half sizes: an extent of 10 around a centre of 3 spans -7 to 13. Their minimum
  // of 0.1 keeps the box from having no size.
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
  // The description of pe is two adjacent literals that the compiler joins into one, so the space
  // at the end of the first has to stay.
  r.component<LevelManager>("LevelManager")
      .field("pe", &LevelManager::pe)
      .describe(
          "The player's effects (the rope arm's Player_Effects), the first on this node or below; found at "
          "creation.")
      .field("hideWhenFinished", &LevelManager::hideWhenFinished)
      .describe(
          "Nodes the finished panel would show through (a tutorial hint); switched off at the level end.")
      .method("onLevelEnded", &LevelManager::onLevelEnded)
      .method("onLevelFailed", &LevelManager::onLevelFailed);
}

void registerThreats(Registry& r) {
  // Each range limits its own field only: fireInterval 0.5 and aimSeconds 10 both lie within
  // theirs, although the aim is then longer than the whole interval, so the two have to be chosen
  // together. charge shares its upper limit of 600 with fireInterval, which lets it count up to
  // the longest interval.
  r.component<Shooter>("Shooter")
      .field("brain", &Shooter::brain)
      .describe("The gunman's brain.")
      .field("muzzle", &Shooter::muzzle)
      .describe("Where shots leave (the gun); the brain's chest when absent.")
      .field("target", &Shooter::target)
      .describe(
          "What is aimed at: the player's node (its chest is chestHeight above it); found by the tag "
          "\"Player\" before the first frame when absent.")
      .field("fireInterval", &Shooter::fireInterval)
      .describe("Seconds of armed standing from one shot to the next (and before the first).")
      .range(0.5, 600)
      .field("aimSeconds", &Shooter::aimSeconds)
      .describe("Seconds before a shot during which the aim shows.")
      .range(0.1, 10)
      .field("projectileSpeed", &Shooter::projectileSpeed)
      .describe("World units per second of the projectile.")
      .range(0.1, 100)
      .field("stunSeconds", &Shooter::stunSeconds)
      .describe("Seconds a hit (new contact damage) keeps the gunman from aiming.")
      .range(0, 60)
      .field("chestHeight", &Shooter::chestHeight)
      .describe("Height of the aimed-at chest above the target's node.")
      .range(-10, 10)
      .field("projectile", &Shooter::projectile)
      .describe("The projectile's template (it carries a Projectile).")
      .field("aimLine", &Shooter::aimLine)
      .describe("The aim line, shown while aiming.")
      .field("muzzleFlash", &Shooter::muzzleFlash)
      .describe("Blinks while aiming.")
      .field("aimFB", &Shooter::aimFB)
      .describe("Played when the aim begins.")
      .field("shotFB", &Shooter::shotFB)
      .describe("Played at the shot.")
      .field("charge", &Shooter::charge)
      .describe("Seconds of armed standing counted toward the next shot.")
      .range(0, 600)
      .field("shotsFired", &Shooter::shotsFired)
      .describe("Shots fired in this level.")
      .range(0, 1e9);
  // The velocity limits of -1000 and 1000 leave room for the Shooter's top projectileSpeed of 100.
  // age and an empty blockedBy have to be read together with spent: by their descriptions each has
  // one meaning in flight and another afterwards.
  r.component<Projectile>("Projectile")
      .field("velocity", &Projectile::velocity)
      .describe("World units per second.")
      .range(-1e3, 1e3)
      .field("targetPoint", &Projectile::targetPoint)
      .describe("The point that loses the level when reached (the player's chest).")
      .range(-1e4, 1e4)
      .field("hitRadius", &Projectile::hitRadius)
      .describe("How close to targetPoint counts as a hit.")
      .range(0.01, 10)
      .field("radius", &Projectile::radius)
      .describe("Radius of the ball for what blocks it.")
      .range(0, 10)
      .field("lifeSeconds", &Projectile::lifeSeconds)
      .describe("Seconds before it fades by itself.")
      .range(0.1, 600)
      .field("blockingLayers", &Projectile::blockingLayers)
      .describe("Layers that stop it.")
      .field("owner", &Projectile::owner)
      .describe("The gunman who fired: his body and limbs never stop his own shot.")
      .field("levelManager", &Projectile::levelManager)
      .describe("Told when the shot reaches the player.")
      .field("ball", &Projectile::ball)
      .describe("The visible ball, hidden once the shot is spent (the node lingers for its feedbacks).")
      .field("blockFB", &Projectile::blockFB)
      .describe("Played where the shot is stopped.")
      .field("hitFB", &Projectile::hitFB)
      .describe("Played where the shot reaches the player.")
      .field("age", &Projectile::age)
      .describe("Seconds flown (then seconds since it was spent).")
      .range(0, 1e6)
      .field("spent", &Projectile::spent)
      .describe("Set once the shot has been stopped or has hit.")
      .field("blockedBy", &Projectile::blockedBy)
      .describe("What the shot was stopped by (empty while flying or after a hit).");
  // kills is a running count, not a setting. EnemyBrain::Kill, meant for hazards, ignores
  // maxDamage and does nothing to an enemy already dead.
  r.component<KillZone>("KillZone")
      .field("killFB", &KillZone::killFB)
      .describe("Played where an enemy is killed (a splash, a spike hit).")
      .field("kills", &KillZone::kills)
      .describe("Enemies killed here.")
      .range(0, 1e9);
  // Explode is offered by name, so the barrel can be set off without a contact of triggerSpeed. As
  // damage is described, a value of 12 with radius 4 means 9 for an enemy 2 units away and 6 for
  // one at 4 units.
  r.component<ExplosiveBarrel>("ExplosiveBarrel")
      .field("triggerSpeed", &ExplosiveBarrel::triggerSpeed)
      .describe("Relative speed (world units/s) of the contact that sets it off.")
      .range(0.1, 1e3)
      .field("radius", &ExplosiveBarrel::radius)
      .describe("World units within which enemies are hurt.")
      .range(0.1, 100)
      .field("damage", &ExplosiveBarrel::damage)
      .describe("Damage at the centre, falling linearly to half of it at the radius.")
      .range(0, 1e4)
      .field("force", &ExplosiveBarrel::force)
      .describe("Velocity change (world units/s) of the throw at the centre.")
      .range(0, 1e3)
      .field("explodeFB", &ExplosiveBarrel::explodeFB)
      .describe("Played at the burst (flash, smoke, sound).")
      .field("exploded", &ExplosiveBarrel::exploded)
      .describe("Set once the barrel has gone off; it goes off once.")
      .method("Explode", &ExplosiveBarrel::Explode);
  // phase is a share of the trip, not a time: 0.25 with a period of 8 starts 2 seconds into it.
  // The minimum of 0.1 keeps the period above zero.
  r.component<MovingPlatform>("MovingPlatform")
      .field("offset", &MovingPlatform::offset)
      .describe("From the start position to the far end (world units).")
      .range(-100, 100)
      .field("period", &MovingPlatform::period)
      .describe("Seconds of one trip there and back.")
      .range(0.1, 600)
      .field("phase", &MovingPlatform::phase)
      .describe("Where in the trip it starts (0 to 1).")
      .range(0, 1);
}

void registerFeel(Registry& r) {
  // EnemyBrain calls ImpactFeel once it has settled whether the blow kills, passing the blow's
  // speed and, for a kill, whether the roster is now empty. A death without a blow, as in
  // KillOutOfBounds, sends nothing. The range keeps FullImpactSpeed above zero, whereas
  // MaxIntensity may be 0.
  r.component<ImpactFeel>("ImpactFeel")
      .field("HitFB", &ImpactFeel::HitFB)
      .describe("Played at a hit that does not kill, with the impact's intensity.")
      .field("KillFB", &ImpactFeel::KillFB)
      .describe("Played at a killing blow (not the last one).")
      .field("LastKillFB", &ImpactFeel::LastKillFB)
      .describe("Played at the blow that kills the last enemy, instead of KillFB.")
      .field("FullImpactSpeed", &ImpactFeel::FullImpactSpeed)
      .describe("Relative speed (world units/s) of an impact of intensity 1.")
      .range(0.1, 1e4)
      .field("MaxIntensity", &ImpactFeel::MaxIntensity)
      .describe("Largest intensity a play is given, however hard the impact.")
      .range(0, 100);
  // The two times follow one another: ShowSeconds 3 and FadeSeconds 1 keep the goal up for 4
  // seconds in all.
  r.component<LevelGoalText>("LevelGoalText")
      .field("Text", &LevelGoalText::Text)
      .describe("The text element that shows the goal (on this node when empty).")
      .field("ShowSeconds", &LevelGoalText::ShowSeconds)
      .describe("Seconds the goal is shown before it fades.")
      .range(0, 60)
      .field("FadeSeconds", &LevelGoalText::FadeSeconds)
      .describe("Seconds of the fade-out.")
      .range(0, 60);
}
}  // namespace

// Only the first call registers anything, so several callers may ask for these types. A new group
// needs its call here, since the helpers are local to this source.
void registerEnemyTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a call arriving during the registration returns at once rather than
  // registering the types twice.
  done = true;
  Registry& r = Registry::instance();
  registerFaces(r);
  registerBrain(r);
  registerRoster(r);
  registerFeel(r);
  registerThreats(r);
}

}  // namespace ra
