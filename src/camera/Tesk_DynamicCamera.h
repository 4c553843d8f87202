// Drives the follow offset of the virtual camera on its node from one number, Multiplier (normally
// 0..1), through two curves: the camera rises and pulls back as Multiplier grows. The clamps keep
// the offsets inside their ranges even where a curve leaves 0..1.
#pragma once
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"

namespace ra {

class Tesk_DynamicCamera : public Component {
 public:
  /// Taken before the first frame; nothing reads it afterwards.
  Ref<Camera> MainCam;
  Ref<VirtualCamera> vcam;
  /// The follow-offset body of vcam (owned by it).
  FollowOffsetBody* transposer = nullptr;
  /// Readout: the body's follow offset after the last update.
  Vector3 TransposerFollowOffset;
  /// The input; set in data or driven from outside (animation, other components).
  float Multiplier = 0;
  float yAbosulute = 0;
  float CurrentYOffzet = 0;
  float yMultiplier = 0;
  Curve YCurve;
  /// (min, max) of the height offset.
  Vector2 MinMax_YOffset;
  float zAbosulute = 0;
  float CurrentZOffzet = 0;
  float zMultiplier = 0;
  Curve ZCurve;
  /// (min, max) of the distance behind the target.
  Vector2 MinMax_ZOffset;

  void UpdateCamera();

  void onFirstFrame() override;
  void onFrame() override { UpdateCamera(); }
};

}  // namespace ra
