/*
 * Describes the camera enums, settings structs and components to the shared Registry, tying text
 * names to enumerators and member pointers. Enums and structs come before the components whose
 * fields use them. Limits on a single field are given by range right after that field, while rules
 * between two fields are predicates with a message.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraExtension.h"
#include "platform/data/TypeBuilder.h"

namespace ra {

// The aspect rule lets maxAspect 0 through because 0 means an open side: minAspect 0.6 passes with
// maxAspect 0 but not with 0.5. The clip plane rule is needed beside the ranges, which alone would
// admit near 10 with far 5, and projectionMatrix divides by their difference.
void registerCameraTypes() {
  Registry& r = Registry::instance();
  // Names and enumerators are paired by hand, so a new enumerator needs its own entry here.
  r.enumeration<CameraClear>({{"Skybox", CameraClear::Skybox},
                              {"SolidColor", CameraClear::SolidColor},
                              {"Depth", CameraClear::Depth},
                              {"Nothing", CameraClear::Nothing}});
  r.enumeration<FollowBinding>({{"LockToTargetWithWorldUp", FollowBinding::LockToTargetWithWorldUp},
                                {"LockToTarget", FollowBinding::LockToTarget},
                                {"WorldSpace", FollowBinding::WorldSpace}});
  // No field registered below has this type; the stages are what a virtual camera hands to its
  // extensions.
  r.enumeration<PipelineStage>({{"Body", PipelineStage::Body},
                                {"Aim", PipelineStage::Aim},
                                {"Noise", PipelineStage::Noise},
                                {"Finalize", PipelineStage::Finalize}});
  // These are fractions of the screen that pixelRect multiplies by its size, so a width of 0.5 on
  // 1080 pixels gives 540.
  r.structure<ViewportRect>("ViewportRect")
      .field("x", &ViewportRect::x)
      .range(0, 1)
      .field("y", &ViewportRect::y)
      .range(0, 1)
      .field("width", &ViewportRect::width)
      .range(0, 1)
      .field("height", &ViewportRect::height)
      .range(0, 1);
  // A field of view of 0 or 180 degrees has no projection; clip planes must keep depth precision.
  r.component<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .range(1, 179)
      .field("fitWidth", &Camera::fitWidth)
      .field("referenceAspect", &Camera::referenceAspect)
      .range(0.05, 20)
      .field("minAspect", &Camera::minAspect)
      .range(0, 20)
      .field("maxAspect", &Camera::maxAspect)
      .range(0, 20)
      .checkObject([](const Camera& c) { return c.maxAspect == 0 || c.minAspect <= c.maxAspect; },
                   "minAspect must not be above maxAspect")
      .field("nearClipPlane", &Camera::nearClipPlane)
      .range(1e-3, 1e4)
      .field("farClipPlane", &Camera::farClipPlane)
      .range(1e-2, 1e6)
      .checkObject([](const Camera& c) { return c.farClipPlane > c.nearClipPlane; },
                   "farClipPlane must be beyond nearClipPlane")
      .field("rect", &Camera::rect)
      .field("depth", &Camera::depth)
      .range(-100, 100)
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
  // Amplitude is a vector with one value per axis, yet takes a single pair of bounds.
  r.structure<NoiseSettings>("NoiseSettings")
      .field("amplitude", &NoiseSettings::amplitude)
      .range(0, 100)
      .field("frequency", &NoiseSettings::frequency)
      .range(0, 100);
  // Only the settings are registered; the pose of the last update and the damping history are
  // private and rebuilt at run time. The field of view has the same bounds as Camera's because it
  // is handed to the main camera.
  r.component<VirtualCamera>("VirtualCamera")
      .field("Priority", &VirtualCamera::Priority)
      .range(-1000, 1000)
      .field("Follow", &VirtualCamera::Follow)
      .field("LookAt", &VirtualCamera::LookAt)
      .field("fieldOfView", &VirtualCamera::fieldOfView)
      .range(1, 179)
      .field("body", &VirtualCamera::body)
      .field("aim", &VirtualCamera::aim)
      .field("noise", &VirtualCamera::noise);
  // Abstract: game extensions name it as their base.
  r.component<VirtualCameraExtension>("VirtualCameraExtension");
}

}  // namespace ra
