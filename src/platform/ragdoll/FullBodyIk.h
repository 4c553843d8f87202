// Arm IK for the player's character: while enabled, after the animators have posed the skeleton,
// it bends the upper arm and forearm so the hand reaches the goal (the rope's start), elbow toward
// the pole. Disabling it puts the animated arm pose back at once.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace ra {

class FullBodyIk : public Component {
 public:
  Ref<Node> upperArm;  ///< first bone; its position is the shoulder
  Ref<Node> forearm;   ///< second bone, a descendant of upperArm; its position is the elbow
  Ref<Node> hand;      ///< end of the chain, a descendant of forearm
  Ref<Node> goal;      ///< world point the hand reaches for
  Ref<Node> pole;      ///< optional bend hint: the elbow points toward it
  /// 0 leaves the animation, 1 reaches fully; in between blends the bone rotations.
  float weight = 1;

  /// Bends the arm toward the goal now (the IK system calls this each frame after the animators).
  void solve();

  void onEnable() override;
  void onDisable() override;

 private:
  // The bones' local rotations before the IK touched them and what the IK wrote, so the IK can
  // start again from the animated pose (or give it back) even when no animator rewrote the bones.
  Quaternion input_[2], written_[2];
  bool hasWritten_ = false;
};

}  // namespace ra
