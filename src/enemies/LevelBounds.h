// The level's limits: below the kill height, or outside the play area's box, nothing belongs to
// the level any more. A living enemy that leaves dies as if from damage (so a fling off the world
// still clears the level); any other body that leaves is switched off, so props and dead bodies do
// not fall for ever. Checked once per physics step over the bodies found before the first frame.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class EnemyBrain;
class RigidBody;

class LevelBounds : public Component {
 public:
  /// World height (units) below which a body has left the level.
  float killHeight = -15;
  /// Centre of the play area's box (world units).
  Vector3 playAreaCenter{0, 5, 0};
  /// Half sizes of the play area's box (world units); above it or beside it a body has left.
  Vector3 playAreaExtents{40, 40, 40};

  /// Whether a world point is inside the level.
  bool contains(Vector3 p) const;

  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  std::vector<Ref<EnemyBrain>> enemies_;
  std::vector<Ref<RigidBody>> bodies_;
};

}  // namespace ra
