// Replays a target node's pose (position and rotation) with a delay, from a ring of poses recorded
// once per frame. The ring's capacity is sized from the frame rate measured at each reset, so the
// delay is counted in frames: the replayed pose is the one recorded bufferSize - 1 frames earlier.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"

namespace ra {

class Node;
class InputField;

/// One recorded world pose.
struct trackerPos {
  Vector3 position;
  Quaternion rotation;
  trackerPos() = default;
  trackerPos(Vector3 _pos, Quaternion _rot) : position(_pos), rotation(_rot) {}
};

class Tesk_SmoothDelayedFollower : public Component {
 public:
  bool CanFollow = false;
  /// True once a reset sequence has recorded the first pose; never set back.
  bool initialized = false;
  Ref<Node> ToFollowObject;
  std::vector<std::shared_ptr<trackerPos>> trackerPoses;
  /// Capacity of the ring, recomputed at every reset; never below 1.
  int bufferSize = 100;
  /// Frame rate measured at the last reset.
  float fps = 0;
  /// Poses written since the ring became full.
  int counter = 0;
  /// Seconds.
  float delayTime = 0.5f;
  float FollowSpeed = 0.5f;
  /// Smoothing time (seconds) of the final move.
  float SmoothFactor = 0;
  Vector3 refVelocity;
  Vector3 DesiredPos;
  Quaternion DesiredRot;

  /// Follows ToFollow from now on: starts a reset sequence that records its first pose.
  void AssignToFollowObject(Ref<Node> ToFollow);
  /// Reads a delay in seconds from the field's text and rebuilds the ring with it. Text that is
  /// not a number is refused with a warning; delayTime and the ring stay as they were.
  void resetPositionBufferSize(Ref<InputField> trackerDelayInputField);
  /// Empties the ring, sizes it for _delayTime seconds at the current frame rate and records the
  /// target's pose as its first entry.
  void resetPosesBuffer(float _delayTime);
  /// Records the target's pose and, once the ring is full, moves toward the oldest one.
  void CalculateAndMove();

  void onFrame() override;

 private:
  Sequence ResetPosesCo();
};

}  // namespace ra
