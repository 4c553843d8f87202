// The level's limits. Below the kill height, or outside the level's box, nothing belongs to the
// level any more: a living enemy there dies at once as if from damage (so a fling off the world
// still clears the level); any other body there is switched off, so props and dead bodies do not
// fall for ever. The play area is what the main camera shows at every screen shape it supports: a
// player can only fight what they see, so a living enemy that stays outside it for
// offscreenSeconds of game time dies as if from damage too. Checked once per physics step over
// the bodies found before the first frame.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class EnemyBrain;
class EnemyRagdollCollisions;
class RigidBody;

class LevelBounds : public Component {
 public:
  /// World height (units) below which a body has left the level.
  float killHeight = -15;
  /// Centre of the play area's box (world units).
  Vector3 playAreaCenter{0, 5, 0};
  /// Half sizes of the play area's box (world units); above it or beside it a body has left.
  Vector3 playAreaExtents{40, 40, 40};
  /// Game seconds (slowed with time) a living enemy may stay out of the play area before it dies.
  float offscreenSeconds = 2;

  /// Whether a world point is inside the level's box and above the kill height.
  bool contains(Vector3 p) const;
  /// Whether the main camera shows a world point at every supported screen shape (true without
  /// a main camera: there is no view to leave).
  bool inPlayArea(Vector3 p) const;

  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  std::vector<Ref<EnemyBrain>> enemies_;
  /// Game seconds each enemy of enemies_ has spent out of the play area without a break.
  std::vector<float> outside_;
  /// A body found before the first frame and the enemy it may belong to, looked up once: its node's
  /// brain, else its node's relay, whose enemy is read when asked.
  struct WatchedBody {
    Ref<RigidBody> body;
    Ref<EnemyBrain> brain;
    Ref<EnemyRagdollCollisions> relay;
    bool partOfLivingEnemy() const;
  };
  std::vector<WatchedBody> bodies_;
};

}  // namespace ra
