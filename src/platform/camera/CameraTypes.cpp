#include "platform/camera/CameraTypes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraExtension.h"
#include "platform/data/Registry.h"

namespace ra {

void registerCameraTypes() {
  Registry& r = Registry::instance();
  r.enumeration<CameraClear>({{"Skybox", CameraClear::Skybox},
                              {"SolidColor", CameraClear::SolidColor},
                              {"Depth", CameraClear::Depth},
                              {"Nothing", CameraClear::Nothing}});
  r.enumeration<FollowBinding>({{"LockToTargetWithWorldUp", FollowBinding::LockToTargetWithWorldUp},
                                {"LockToTarget", FollowBinding::LockToTarget},
                                {"WorldSpace", FollowBinding::WorldSpace}});
  r.enumeration<PipelineStage>({{"Body", PipelineStage::Body},
                                {"Aim", PipelineStage::Aim},
                                {"Noise", PipelineStage::Noise},
                                {"Finalize", PipelineStage::Finalize}});
  r.structure<ViewportRect>("ViewportRect")
      .field("x", &ViewportRect::x)
      .field("y", &ViewportRect::y)
      .field("width", &ViewportRect::width)
      .field("height", &ViewportRect::height);
  r.component<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("rect", &Camera::rect)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("markedMain", &Camera::markedMain);

  r.structure<FollowOffsetBody>("FollowOffsetBody")
      .field("bindingMode", &FollowOffsetBody::bindingMode)
      .field("followOffset", &FollowOffsetBody::followOffset)
      .field("damping", &FollowOffsetBody::damping);
  r.structure<AimSettings>("AimSettings")
      .field("enabled", &AimSettings::enabled)
      .field("trackedObjectOffset", &AimSettings::trackedObjectOffset);
  r.structure<NoiseSettings>("NoiseSettings")
      .field("amplitude", &NoiseSettings::amplitude)
      .field("frequency", &NoiseSettings::frequency);
  r.component<VirtualCamera>("VirtualCamera")
      .field("Priority", &VirtualCamera::Priority)
      .field("Follow", &VirtualCamera::Follow)
      .field("LookAt", &VirtualCamera::LookAt)
      .field("fieldOfView", &VirtualCamera::fieldOfView)
      .field("body", &VirtualCamera::body)
      .field("aim", &VirtualCamera::aim)
      .field("noise", &VirtualCamera::noise);
  // Abstract: game extensions name it as their base.
  r.component<VirtualCameraExtension>("VirtualCameraExtension");
}

}  // namespace ra
