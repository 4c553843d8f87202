// Level hazards. A KillZone (spikes, water, lava) is a trigger that kills every living enemy whose
// body or limb (not its shove trigger) enters it, as from damage. An ExplosiveBarrel bursts at its first contact of at
// least triggerSpeed: every living enemy within radius takes damage falling off with distance
// and is thrown away from it; the barrel is gone. A MovingPlatform carries its kinematic body to
// and fro between its start and start + offset, easing at the ends.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class EnemyBrain;
class FeedbackPlayerBase;

class KillZone : public Component {
 public:
  /// Played where an enemy is killed (a splash, a spike hit).
  Ref<FeedbackPlayerBase> killFB;
  /// Enemies killed here.
  int kills = 0;

  void onTriggerEnter(Collider& other) override;
};

class ExplosiveBarrel : public Component {
 public:
  /// Relative speed (world units/s) of the contact that sets it off.
  float triggerSpeed = 6;
  /// World units within which enemies are hurt.
  float radius = 2.5f;
  /// Damage at the centre, falling linearly to half of it at the radius.
  float damage = 20;
  /// Velocity change (world units/s) of the throw at the centre.
  float force = 9;
  /// Played at the burst (flash, smoke, sound).
  Ref<FeedbackPlayerBase> explodeFB;
  bool exploded = false;

  /// Bursts now (also for a wired event); nothing after the first.
  void Explode();
  void onContactBegin(const ContactInfo& contact) override;
};

class MovingPlatform : public Component {
 public:
  /// From the start position to the far end (world units).
  Vector3 offset{0, 2, 0};
  /// Seconds of one trip there and back.
  float period = 4;
  /// Where in the trip it starts (0 to 1).
  float phase = 0;

  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  Vector3 start_;
  float t_ = 0;
};

/// The living enemy a collider belongs to (its root or a limb), else null.
EnemyBrain* livingEnemyOf(const Node& n);

}  // namespace ra
