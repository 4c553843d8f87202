// A gunman's shot: a slow ball flying straight on. It is stopped by the first solid thing in its
// way (a held, flung or dead enemy, a prop, a wall, the ground; never the gunman who fired it nor
// an enemy still standing, whom gunmen shoot past)
// and loses the level when it reaches the player's chest first; a shot already flying when its
// gunman falls still counts. It lives at most lifeSeconds.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/data/LayerMask.h"

namespace ra {

class EnemyBrain;
class FeedbackPlayerBase;
class LevelManager;

class Projectile : public Component {
 public:
  /// World units per second.
  Vector3 velocity;
  /// The point that loses the level when reached (the player's chest).
  Vector3 targetPoint;
  /// How close to targetPoint counts as a hit.
  float hitRadius = 0.45f;
  /// Radius of the ball for what blocks it.
  float radius = 0.12f;
  /// Seconds before it fades by itself.
  float lifeSeconds = 8;
  /// Layers that stop it.
  LayerMask blockingLayers{0xFFFFFFFFu};
  /// The gunman who fired: his body and limbs never stop his own shot.
  Ref<EnemyBrain> owner;
  /// Told when the shot reaches the player.
  Ref<LevelManager> levelManager;
  /// The visible ball, hidden once the shot is spent (the node lingers for its feedbacks).
  Ref<Node> ball;
  /// Played where the shot is stopped.
  Ref<FeedbackPlayerBase> blockFB;
  /// Played where the shot reaches the player.
  Ref<FeedbackPlayerBase> hitFB;
  /// Seconds flown (then seconds since it was spent).
  float age = 0;
  /// Set once the shot has been stopped or has hit.
  bool spent = false;
  /// What the shot was stopped by (empty while flying or after a hit).
  Ref<Node> blockedBy;

  void onPhysicsStep() override;

 private:
  bool ownersPart(const Node& n) const;
  /// The shot flies through this collider's node.
  bool passes(const Node& n) const;
  void end(const Ref<FeedbackPlayerBase>& fb, Vector3 at);
};

}  // namespace ra
