/*
 * Describes the camera components and two camera feedbacks to the data registry, binding string
 * names to members and attaching limits and help text. registerCameraRigTypes is the single way
 * in: it registers the feedback types first, then runs the three helpers and adds the two smaller
 * components itself. In each chain, describe and range belong to the field named just before them,
 * so a new field must not be put between a field and its range. The strings are the names by which
 * data refers to the members, so renaming one affects data that uses it.
 */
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

// Exposes the pins and the lane settings together, because the lane methods work by changing
// m_XPosition. With LaneBasedPos 2.5, Lane -2 stands for x = -5.
void registerCameraLock(Registry& r) {
  using T = Tesk_CameraLock;
  // Naming VirtualCameraExtension as the base records the inheritance in the registry as well as
  // in C++. Positions and lanes take ranges symmetric about 0 since both may be negative; Duration
  // starts at 0 because it is a time.
  r.component<T>("Tesk_CameraLock")
      .base<VirtualCameraExtension>()
      .field("freezeX", &T::freezeX)
      .describe("Lock the camera's X position to this value.")
      .field("m_XPosition", &T::m_XPosition)
      .describe("The pinned x (world units); lane changes tween it.")
      .range(-kFar, kFar)
      .field("freezeY", &T::freezeY)
      .describe("Lock the camera's Y position to m_YPosition.")
      .field("m_YPosition", &T::m_YPosition)
      .describe("The pinned y (world units).")
      .range(-kFar, kFar)
      .field("freezeZ", &T::freezeZ)
      .describe("Lock the camera's Z position to m_ZPosition.")
      .field("m_ZPosition", &T::m_ZPosition)
      .describe("The pinned z (world units).")
      .range(-kFar, kFar)
      .field("Lane", &T::Lane)
      .describe("Current lane; unbounded, negative to the left. Lane n lies at x = LaneBasedPos * n.")
      .range(-1000, 1000)
      .field("LaneBasedPos", &T::LaneBasedPos)
      .describe("Distance between neighbouring lanes along x, world units.")
      .range(-kFar, kFar)
      .field("Duration", &T::Duration)
      .describe("Seconds of a lane change.")
      .range(0, 3600)
      .field("EaseType", &T::EaseType)
      .describe("Ease of a lane change; Unset moves linearly.")
      .method("SetLane", &T::SetLane)
      .method("SetZero", &T::SetZero);
}

// Registers inputs and results side by side. Multiplier, the curves and the MinMax pairs steer the
// camera, while UpdateCamera overwrites the readouts on every call, so values given to those in
// data do not last. MainCam and vcam are likewise assigned again in onFirstFrame. The transposer
// pointer is left out: it belongs to the virtual camera and is looked up at run time.
void registerDynamicCamera(Registry& r) {
  using T = Tesk_DynamicCamera;
  // With MinMax_YOffset (2, 6), a curve value of 0.25 gives yAbosulute 3 and CurrentYOffzet 3; a
  // curve value of 1.5 gives yAbosulute 8, but CurrentYOffzet stops at 6. The z fields follow the
  // same steps, except that a CurrentZOffzet of 10 reaches the follow offset as -10, since the
  // field holds a distance behind the target.
  r.component<T>("Tesk_DynamicCamera")
      .field("MainCam", &T::MainCam)
      .describe("Taken before the first frame; nothing reads it afterwards.")
      .field("vcam", &T::vcam)
      .describe("The virtual camera whose follow offset is driven.")
      .field("TransposerFollowOffset", &T::TransposerFollowOffset)
      .describe("Readout: the body's follow offset after the last update.")
      .range(-kFar, kFar)
      .field("Multiplier", &T::Multiplier)
      .describe("The input; set in data or driven from outside (animation, other components).")
      .range(-kFar, kFar)
      .field("yAbosulute", &T::yAbosulute)
      .describe("Readout: the height offset from YCurve before the clamp (world units).")
      .range(-kFar, kFar)
      .field("CurrentYOffzet", &T::CurrentYOffzet)
      .describe("Readout: the height offset applied (world units).")
      .range(-kFar, kFar)
      .field("yMultiplier", &T::yMultiplier)
      .describe("Readout: YCurve at Multiplier.")
      .range(-kFar, kFar)
      .field("YCurve", &T::YCurve)
      .describe("Maps Multiplier to the height offset's place between its min (0) and max (1).")
      .field("MinMax_YOffset", &T::MinMax_YOffset)
      .describe("(min, max) of the height offset.")
      .range(-kFar, kFar)
      .field("zAbosulute", &T::zAbosulute)
      .describe("Readout: the distance behind from ZCurve before the clamp (world units).")
      .range(-kFar, kFar)
      .field("CurrentZOffzet", &T::CurrentZOffzet)
      .describe("Readout: the distance behind applied (world units).")
      .range(-kFar, kFar)
      .field("zMultiplier", &T::zMultiplier)
      .describe("Readout: ZCurve at Multiplier.")
      .range(-kFar, kFar)
      .field("ZCurve", &T::ZCurve)
      .describe("Maps Multiplier to the distance behind's place between its min (0) and max (1).")
      .field("MinMax_ZOffset", &T::MinMax_ZOffset)
      .describe("(min, max) of the distance behind the target.")
      .range(-kFar, kFar)
      .method("UpdateCamera", &T::UpdateCamera);
}

// Covers the component that moves the camera and the two feedbacks. The feedbacks are registered
// as structures, not components, and name PlayerFeedback as their base, so that type has to be
// registered before this runs.
void registerCameraFeel(Registry& r) {
  // No fields are listed: the state of a shake or push is set at run time through Shake and Push
  // and has no authored value.
  r.component<CameraFeel>("CameraFeel").base<VirtualCameraExtension>();
  using S = PlayerFeedback_CameraShake;
  // The ranges include 0 for amplitude and duration, and CameraFeel::Shake starts nothing when
  // given either as 0.
  r.structure<S>("PlayerFeedback_CameraShake")
      .base<PlayerFeedback>()
      .field("Amplitude", &S::Amplitude)
      .describe("World units of shake at intensity 1.")
      .range(0, 10)
      .field("MaxAmplitude", &S::MaxAmplitude)
      .describe("The shake never exceeds this, however hard the impact.")
      .range(0, 10)
      .field("MinIntensity", &S::MinIntensity)
      .describe("Plays below this intensity shake nothing (a scrape is no impact).")
      .range(0, 100)
      .field("Duration", &S::Duration)
      .describe("Seconds the shake takes to die away.")
      .range(0, 10);
  using P = PlayerFeedback_CameraPush;
  // Fraction stops at 0.9, although CameraFeel::Push accepts up to 1, which would put the camera
  // on the target itself. At 0.9 a camera 10 units away still keeps 1 unit of distance. A time of
  // 0 is valid for each phase; pushOffset then skips that phase.
  r.structure<P>("PlayerFeedback_CameraPush")
      .base<PlayerFeedback>()
      .field("Fraction", &P::Fraction)
      .describe("Share of the way from the camera to the play position.")
      .range(0, 0.9)
      .field("PushIn", &P::PushIn)
      .describe("Seconds of the push toward the play position (unscaled).")
      .range(0, 10)
      .field("Hold", &P::Hold)
      .describe("Seconds the camera stays pushed in (unscaled).")
      .range(0, 10)
      .field("PushOut", &P::PushOut)
      .describe("Seconds of the way back (unscaled).")
      .range(0, 10);
}
}  // namespace

void registerCameraRigTypes() {
  // The flag is set before any registration, so a repeated or nested call returns at once and no
  // type is registered twice. It is a plain bool, so calls must not overlap on different threads.
  static bool done = false;
  if (done) return;
  done = true;
  // The shake and push derive from the player-hosted feedback.
  registerFeedbackTypes();
  Registry& r = Registry::instance();
  registerCameraLock(r);
  registerDynamicCamera(r);
  registerCameraFeel(r);
  // UpdateRotation is the same function onAfterFrame runs, so a call by name still does nothing
  // while shouldLook is false. The LookVector limits allow ten full turns either way.
  r.component<Tesk_AlwaysFacingCamera>("Tesk_AlwaysFacingCamera")
      .field("shouldLook", &Tesk_AlwaysFacingCamera::shouldLook)
      .describe("Nothing happens while false.")
      .field("LookVector", &Tesk_AlwaysFacingCamera::LookVector)
      .describe("Extra rotation (Euler degrees) applied in the facing rotation's frame.")
      .range(-3600, 3600)
      .method("UpdateRotation", &Tesk_AlwaysFacingCamera::UpdateRotation);
  // This component feeds the Multiplier registered above. A rope of 1.4 with the default MinLength
  // aims at 0 and one of 7 with the default MaxLength at 1; Smoothing sets how quickly that value
  // is approached.
  r.component<ReachCameraDriver>("ReachCameraDriver")
      .field("rope", &ReachCameraDriver::rope)
      .describe("The rope whose current length is the reach.")
      .field("dynamicCamera", &ReachCameraDriver::dynamicCamera)
      .describe("The dynamic camera driven; the one on this node when unset.")
      .field("MinLength", &ReachCameraDriver::MinLength)
      .describe("Rope length (world units) that maps to Multiplier 0.")
      .range(0, kFar)
      .field("MaxLength", &ReachCameraDriver::MaxLength)
      .describe("Rope length (world units) that maps to Multiplier 1.")
      .range(0, kFar)
      .field("Smoothing", &ReachCameraDriver::Smoothing)
      .describe("Seconds the Multiplier takes to settle on a new reach.")
      .range(0, 60);
}

}  // namespace ra
