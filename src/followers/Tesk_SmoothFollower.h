// Moves its node toward a target node's position plus an offset, with per-axis freezing to world
// zero, at one of three moments of the frame. The target point is recomputed every frame whatever
// the mode and CanFollow are; the physics-step and after-frame moves use the latest frame's point.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class Node;

class Tesk_SmoothFollower : public Component {
 public:
  enum class UpdateMode { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

  UpdateMode Mode = UpdateMode::Update;
  Ref<Node> FollowObj;
  /// Added to the target's world position.
  Vector3 FollowOffset;
  /// Master switch: while false the node stays (the target point is still recomputed).
  bool CanFollow = false;
  /// The target point of the latest frame.
  Vector3 toFollowPos;
  /// A frozen coordinate of the target point is 0 (world zero, not the node's own value).
  bool FreezeX = false, FreezeY = false, FreezeZ = false;
  /// Smoothing time of mode Update in frame times.
  float SmoothDelayDamp = 5;
  /// Velocity state of the smoothing, kept between frames.
  Vector3 zeroVector;

  /// Recomputes toFollowPos; without a target there is no point and the node does not move.
  void CalculateConstraitns();

  void onFrame() override;
  void onPhysicsStep() override;
  void onAfterFrame() override;

 private:
  bool hasTarget_ = false;
};

}  // namespace ra
