// Pins chosen axes of a virtual camera's position and slides the pinned x between lanes (A and D
// keys). The pin is applied after the body stage, so aim and noise work from the pinned position,
// and again at the finalize stage, so the final position keeps the pinned values.
#pragma once
#include "platform/camera/VirtualCameraExtension.h"
#include "platform/tween/Ease.h"

namespace ra {

class Tesk_CameraLock : public VirtualCameraExtension {
 public:
  /// Lock the camera's X position to this value.
  bool freezeX = false;
  float m_XPosition = 0;
  bool freezeY = false;
  float m_YPosition = 0;
  bool freezeZ = false;
  float m_ZPosition = 0;
  /// Current lane; unbounded, negative to the left. Lane n lies at x = LaneBasedPos * n.
  int Lane = 0;
  /// Distance between neighbouring lanes along x, world units.
  float LaneBasedPos = 0;
  /// Seconds of a lane change.
  float Duration = 0;
  Ease EaseType = Ease::Unset;

  void PostPipelineStageCallback(VirtualCamera& vcam, PipelineStage stage, CameraState& state,
                                 float deltaTime) override;
  /// Tweens m_XPosition to the current lane; a tween already running keeps running.
  void SetLane();
  /// Tweens m_XPosition back to 0; Lane is left as it is.
  void SetZero();

  void onFrame() override;

 private:
  void tweenX(float end);
};

}  // namespace ra
