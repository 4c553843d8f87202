// An enemy's state on its ragdoll's root node: collision damage with a strict limit, death, the
// strength of its muscles, its catch by the rope arm and its launches. Deaths go to the level's
// roster first, because that report may end the level before the enemy has finished dying.
// Contacts hit (damage, collisionFB) only once the enemy is in play: settling onto the level at
// load is no hit. Every counted hit and killing blow also reaches the level's ImpactFeel, which
// scales the camera shake and the kill's hit-stop by the blow.
#pragma once
#include "enemies/FaceExpressions.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class Animator;
class EnemiesHolder;
class FeedbackPlayerBase;
class Puppet;
class RigidBody;
class Tesk_FaceController;

class EnemyBrain : public Component {
 public:
  /// The nearest roster among the ancestors; found before the first frame.
  Ref<EnemiesHolder> enemiesHolder;
  /// The first animator on the node or below; found before the first frame.
  Ref<Animator> anim;
  /// The enemy's root body (on this node); found before the first frame.
  Ref<RigidBody> rb;
  /// The active-ragdoll puppet with its muscles.
  Ref<Puppet> pm;
  /// The puppet was made limp by OnDrag or EnableDissablePuppet.
  bool isRagdoll = false;
  /// The enemy's face; may be absent.
  Ref<Tesk_FaceController> faceController;
  /// Played at a contact that does not kill.
  Ref<FeedbackPlayerBase> collisionFB;
  /// Played at the killing contact.
  Ref<FeedbackPlayerBase> deathFB;
  /// Pin and muscle weight (0 to 1) while launched.
  float MinWeight = 0;
  /// Pin and muscle weight (0 to 1) while standing.
  float MaxWeight = 1;
  bool hasGun = false;
  bool isDead = false;
  /// Sum of the relative speeds (world units/s) of the contacts taken so far.
  float currentDamage = 0;
  /// Damage above which (strictly) the enemy dies.
  float maxDamage = 10;
  /// Velocity change (world units/s) of the shove this enemy gives others.
  float otherExplosiveForce = 5;
  /// Switched off when the enemy is launched.
  Ref<Node> attachedPoint;
  /// The visible body, detached from the enemy at death so that it stays in the scene.
  Ref<Node> meshHolder;
  /// The carried gun; kinematic until death when hasGun.
  Ref<RigidBody> gun;
  /// The rope arm holds this enemy; cleared by GetCaught(false).
  bool wasCaught = false;

  /// Records the catch; a release restores the standing weights and the happy face.
  void GetCaught(bool isCaught);
  /// Makes the enemy limp and adds Force (world units/s, mass-independent) to the root and every
  /// muscle; explosive adds it once more to every muscle at world position Pos. Dead: nothing.
  void LaunchEnemy(Vector3 Force, bool explosive, Vector3 Pos);
  /// Sets pin and muscle weight of every muscle.
  void SetWeights(float weight);
  void OnDrag();
  void OnStopDrag();
  /// True: puppet limp; false: puppet alive.
  void EnableDissablePuppet(bool active);
  /// The enemy has left the level's bounds: it dies where it is, as from damage.
  void KillOutOfBounds();
  /// Adds damage as a contact would (a hazard's blast): above the limit it dies at `point`,
  /// otherwise the hit feedback plays there. Dead: nothing.
  void TakeDamage(float amount, Vector3 point);
  /// Dies at `point` as from damage (a hazard). Dead: nothing.
  void Kill(Vector3 point);
  /// Puts every muscle at the root's velocity and spin (a release: the whole ragdoll leaves as one).
  void MatchRagdollToRoot();
  /// Carries every muscle with the root's move (kinematic while carried), so a held ragdoll keeps
  /// its joints closed at any speed; MatchRagdollToRoot or death end the carry.
  void CarryRagdoll(Vector3 move);
  /// Hands the carried muscles back to the simulation at rest; nothing when not carried.
  void EndCarry();

  /// True once something other than the static level has acted on this enemy: the arm caught or
  /// dragged it, it was launched (a release, a shove, a grabbable swung into a limb) or a body
  /// touched it (a flung enemy or prop, a moving hazard). Until then contacts are no hits. That
  /// touch is the first hit; from then on every contact counts, the level's ground included.
  bool inPlay() const { return inPlay_; }

  void onFirstFrame() override;
  void onContactBegin(const ContactInfo& contact) override;
  void onTriggerEnter(Collider& other) override;

 private:
  void setFace(FaceExpressions expression);
  void prepareRagdoll();
  /// blowSpeed: the relative speed of the killing blow; 0 for a death without one (out of the
  /// level), ImpactFeel::kUnmeasuredBlow for a blow of no measured strength (a hazard's kill).
  void die(Vector3 point, float blowSpeed = 0);

  bool carried_ = false;
  bool inPlay_ = false;
};

}  // namespace ra
