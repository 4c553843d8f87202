// A pipeline extension: a component on a virtual camera's node that is told after each stage of
// that camera's pipeline and may rewrite the state being built.
#pragma once
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"

namespace ra {

class VirtualCameraExtension : public Component {
 public:
  /// Called after each stage while this extension is enabled; state is in and out; deltaTime in
  /// seconds, negative when the camera snaps.
  virtual void PostPipelineStageCallback(VirtualCamera& vcam, PipelineStage stage, CameraState& state,
                                         float deltaTime) = 0;
};

}  // namespace ra
