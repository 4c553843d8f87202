#include "camera/CameraRigTypes.h"

#include "camera/CameraFeedbacks.h"
#include "camera/CameraFeel.h"
#include "camera/ReachCameraDriver.h"
#include "camera/Tesk_AlwaysFacingCamera.h"
#include "camera/Tesk_CameraLock.h"
#include "camera/Tesk_DynamicCamera.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/TypeBuilder.h"
#include "platform/feedback/FeedbackTypes.h"
#include "platform/feedback/PlayerFeedback.h"

namespace ra {

namespace {
// World units; anything beyond is a typing slip, not a level.
constexpr double kFar = 1e5;

void registerCameraLock(Registry& r) {
  using T = Tesk_CameraLock;
  r.component<T>("Tesk_CameraLock")
      .base<VirtualCameraExtension>()
      .field("freezeX", &T::freezeX)
      .field("m_XPosition", &T::m_XPosition)
      .range(-kFar, kFar)
      .field("freezeY", &T::freezeY)
      .field("m_YPosition", &T::m_YPosition)
      .range(-kFar, kFar)
      .field("freezeZ", &T::freezeZ)
      .field("m_ZPosition", &T::m_ZPosition)
      .range(-kFar, kFar)
      .field("Lane", &T::Lane)
      .range(-1000, 1000)
      .field("LaneBasedPos", &T::LaneBasedPos)
      .range(-kFar, kFar)
      .field("Duration", &T::Duration)
      .range(0, 3600)
      .field("EaseType", &T::EaseType)
      .method("SetLane", &T::SetLane)
      .method("SetZero", &T::SetZero);
}

void registerDynamicCamera(Registry& r) {
  using T = Tesk_DynamicCamera;
  r.component<T>("Tesk_DynamicCamera")
      .field("MainCam", &T::MainCam)
      .field("vcam", &T::vcam)
      .field("TransposerFollowOffset", &T::TransposerFollowOffset)
      .range(-kFar, kFar)
      .field("Multiplier", &T::Multiplier)
      .range(-kFar, kFar)
      .field("yAbosulute", &T::yAbosulute)
      .range(-kFar, kFar)
      .field("CurrentYOffzet", &T::CurrentYOffzet)
      .range(-kFar, kFar)
      .field("yMultiplier", &T::yMultiplier)
      .range(-kFar, kFar)
      .field("YCurve", &T::YCurve)
      .field("MinMax_YOffset", &T::MinMax_YOffset)
      .range(-kFar, kFar)
      .field("zAbosulute", &T::zAbosulute)
      .range(-kFar, kFar)
      .field("CurrentZOffzet", &T::CurrentZOffzet)
      .range(-kFar, kFar)
      .field("zMultiplier", &T::zMultiplier)
      .range(-kFar, kFar)
      .field("ZCurve", &T::ZCurve)
      .field("MinMax_ZOffset", &T::MinMax_ZOffset)
      .range(-kFar, kFar)
      .method("UpdateCamera", &T::UpdateCamera);
}

void registerCameraFeel(Registry& r) {
  r.component<CameraFeel>("CameraFeel").base<VirtualCameraExtension>();
  using S = PlayerFeedback_CameraShake;
  r.structure<S>("PlayerFeedback_CameraShake")
      .base<PlayerFeedback>()
      .field("Amplitude", &S::Amplitude)
      .range(0, 10)
      .field("MaxAmplitude", &S::MaxAmplitude)
      .range(0, 10)
      .field("MinIntensity", &S::MinIntensity)
      .range(0, 100)
      .field("Duration", &S::Duration)
      .range(0, 10);
  using P = PlayerFeedback_CameraPush;
  r.structure<P>("PlayerFeedback_CameraPush")
      .base<PlayerFeedback>()
      .field("Fraction", &P::Fraction)
      .range(0, 0.9)
      .field("PushIn", &P::PushIn)
      .range(0, 10)
      .field("Hold", &P::Hold)
      .range(0, 10)
      .field("PushOut", &P::PushOut)
      .range(0, 10);
}
}  // namespace

void registerCameraRigTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  // The shake and push derive from the player-hosted feedback.
  registerFeedbackTypes();
  Registry& r = Registry::instance();
  registerCameraLock(r);
  registerDynamicCamera(r);
  registerCameraFeel(r);
  r.component<Tesk_AlwaysFacingCamera>("Tesk_AlwaysFacingCamera")
      .field("shouldLook", &Tesk_AlwaysFacingCamera::shouldLook)
      .field("LookVector", &Tesk_AlwaysFacingCamera::LookVector)
      .range(-3600, 3600)
      .method("UpdateRotation", &Tesk_AlwaysFacingCamera::UpdateRotation);
  r.component<ReachCameraDriver>("ReachCameraDriver")
      .field("rope", &ReachCameraDriver::rope)
      .field("dynamicCamera", &ReachCameraDriver::dynamicCamera)
      .field("MinLength", &ReachCameraDriver::MinLength)
      .range(0, kFar)
      .field("MaxLength", &ReachCameraDriver::MaxLength)
      .range(0, kFar)
      .field("Smoothing", &ReachCameraDriver::Smoothing)
      .range(0, 60);
}

}  // namespace ra
