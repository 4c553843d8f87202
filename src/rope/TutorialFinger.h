// The tutorial's animated finger, shown until the player's first grab: over and over it fades in,
// moves onto the target enemy, presses, holds, swings up and across, lets go and fades out. It
// follows the target's point on the canvas every frame, so it stays on the enemy on every screen
// shape, and it runs on game time, so the pause stops it. Once any grabbable is held it hides for
// the rest of the level. Its node is a centred UI rectangle on a screen canvas; the graphics below
// it (the fingertip, the press ring) take its fade.
#pragma once
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class Graphic;
class Node;

class TutorialFinger : public Component {
 public:
  /// The enemy to press on.
  Ref<Node> Target;
  /// World offset of the press point from the target's position (its chest, not its feet).
  Vector3 TargetOffset{0, 1, 0};
  /// Shown while the finger presses (may be absent).
  Ref<Node> PressRing;
  /// Seconds of one loop.
  float LoopSeconds = 2.8f;
  /// Canvas units from the press point to where the swing lets go.
  Vector2 Swing{-300, 360};
  /// Canvas units from the press point to where the finger comes in from.
  Vector2 Approach{220, -260};

  /// Where the finger is at a point of the loop (0 to 1).
  struct Pose {
    Vector2 offset;  ///< from the press point, canvas units
    float scale = 1;
    float alpha = 1;
    bool pressed = false;
  };
  Pose poseAt(float phase) const;
  bool finished() const { return finished_; }

  void onFirstFrame() override;
  void onFrame() override;

 private:
  void show(const Pose& pose);
  bool anyHeld() const;

  /// Every graphic below the finger with its authored alpha, which the fade scales.
  std::vector<std::pair<Ref<Graphic>, float>> graphics_;
  double startedAt_ = 0;
  bool finished_ = false;
};

}  // namespace ra
