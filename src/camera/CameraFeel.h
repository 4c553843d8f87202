// Short camera moves: a shake that dies away and a push toward a world point that eases in, holds
// and eases back. On a virtual camera's node they are laid over its pipeline after the noise stage;
// on the main camera's own node (a level without a rig) they are added to that node's pose after
// every after-frame call of the frame before, and taken off again first, so whatever else poses the
// camera keeps its place. Both run on unscaled time, so a hit-stop or slow motion does not freeze
// them, and both are sums of fixed sines and eases, so a run's pictures stay a function of its
// inputs. The shake obeys the settings' SHAKE switch.
#pragma once
#include "platform/camera/VirtualCameraExtension.h"

namespace ra {

class CameraFeel : public VirtualCameraExtension {
 public:
  /// The store key of the settings' shake switch (1 on, the default; 0 off).
  static constexpr const char* kShakeOnKey = "ShakeOn";
  /// The one that moves what is drawn: the live virtual camera's, else the main camera's.
  static CameraFeel* active(Engine& engine);

  /// Shakes by up to `amplitude` world units, fading to nothing over `seconds`; a weaker shake
  /// than the running one is absorbed by it. Nothing while the shake switch is off.
  void Shake(float amplitude, float seconds);
  /// Moves the camera `fraction` of the way toward `target`: in over `in` seconds, held `hold`,
  /// back over `out`.
  void Push(Vector3 target, float fraction, float in, float hold, float out);
  bool shakeOn() const;
  /// The offset this extension adds now (world units).
  Vector3 offset() const { return offset_; }

  void onAfterFrame() override;
  void PostPipelineStageCallback(VirtualCamera& vcam, PipelineStage stage, CameraState& state,
                                 float deltaTime) override;

 private:
  Vector3 shakeOffset(Quaternion orientation, double now) const;
  Vector3 pushOffset(Vector3 cameraPosition, double now) const;

  float shakeAmplitude_ = 0;
  float shakeSeconds_ = 0;
  double shakeStart_ = -1e9;
  Vector3 pushTarget_;
  float pushFraction_ = 0;
  float pushIn_ = 0, pushHold_ = 0, pushOut_ = 0;
  double pushStart_ = -1e9;
  Vector3 offset_;
  /// On a bare main camera: the offset added to the node and the position it left there.
  Vector3 applied_;
  Vector3 written_;
  bool wrote_ = false;
};

}  // namespace ra
