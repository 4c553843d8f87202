#include "platform/camera/CameraTypes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraExtension.h"
#include "platform/data/TypeBuilder.h"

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
      .describe("Vertical field of view in degrees (at referenceAspect when fitWidth).")
      .range(1, 179)
      .field("fitWidth", &Camera::fitWidth)
      .describe("Keep the horizontal view that fieldOfView gives at referenceAspect, whatever the height.")
      .field("referenceAspect", &Camera::referenceAspect)
      .describe("Width over height at which fieldOfView is the vertical view of a width-fitting camera.")
      .range(0.05, 20)
      .field("minAspect", &Camera::minAspect)
      .describe(
          "Narrowest and widest supported width over height; 0 leaves that side open. Outside the range the "
          "camera's pixel rect shrinks, centred, to the nearest supported shape.")
      .range(0, 20)
      .field("maxAspect", &Camera::maxAspect)
      .range(0, 20)
      .checkObject([](const Camera& c) { return c.maxAspect == 0 || c.minAspect <= c.maxAspect; },
                   "minAspect must not be above maxAspect")
      .field("nearClipPlane", &Camera::nearClipPlane)
      .describe("Near and far clip distances in world units along the forward axis.")
      .range(1e-3, 1e4)
      .field("farClipPlane", &Camera::farClipPlane)
      .range(1e-2, 1e6)
      .checkObject([](const Camera& c) { return c.farClipPlane > c.nearClipPlane; },
                   "farClipPlane must be beyond nearClipPlane")
      .field("rect", &Camera::rect)
      .describe("Part of the screen drawn into, in viewport units.")
      .field("depth", &Camera::depth)
      .describe("Draw order among cameras: lower draws first.")
      .range(-100, 100)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("markedMain", &Camera::markedMain)
      .describe("Marks the camera as main even without the \"MainCamera\" tag on its node.");

  r.structure<FollowOffsetBody>("FollowOffsetBody")
      .field("bindingMode", &FollowOffsetBody::bindingMode)
      .field("followOffset", &FollowOffsetBody::followOffset)
      .describe("Offset from the target in the binding frame (world units); behind the target is negative z.")
      .field("damping", &FollowOffsetBody::damping)
      .describe("Seconds to cover 99% of a jump along each binding axis; 0 follows rigidly.");
  r.structure<AimSettings>("AimSettings")
      .field("enabled", &AimSettings::enabled)
      .field("trackedObjectOffset", &AimSettings::trackedObjectOffset)
      .describe("Added to the look-at target's position, in world units.");
  r.structure<NoiseSettings>("NoiseSettings")
      .field("amplitude", &NoiseSettings::amplitude)
      .describe("World units on each axis of the camera's frame; zero means no noise.")
      .range(0, 100)
      .field("frequency", &NoiseSettings::frequency)
      .describe("Cycles per second.")
      .range(0, 100);
  r.component<VirtualCamera>("VirtualCamera")
      .field("Priority", &VirtualCamera::Priority)
      .describe(
          "The live camera is the enabled one with the highest priority; ties go to the latest enabled.")
      .range(-1000, 1000)
      .field("Follow", &VirtualCamera::Follow)
      .describe("Node the body follows; without one the camera stays at this node's pose.")
      .field("LookAt", &VirtualCamera::LookAt)
      .describe("Node the aim turns toward; without one the camera keeps this node's rotation.")
      .field("fieldOfView", &VirtualCamera::fieldOfView)
      .describe("Vertical field of view in degrees given to the main camera.")
      .range(1, 179)
      .field("body", &VirtualCamera::body)
      .field("aim", &VirtualCamera::aim)
      .field("noise", &VirtualCamera::noise);
  // Abstract: game extensions name it as their base.
  r.component<VirtualCameraExtension>("VirtualCameraExtension");
}

}  // namespace ra
