#include "followers/FollowerTypes.h"

#include "followers/Tesk_AveragePoser.h"
#include "followers/Tesk_RotationController.h"
#include "followers/Tesk_SmoothDelayedFollower.h"
#include "followers/Tesk_SmoothFollower.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/InputField.h"

namespace ra {

namespace {
// World units; anything beyond is a typing slip, not a level.
constexpr double kFar = 1e5;

void registerSmoothFollower(Registry& r) {
  using T = Tesk_SmoothFollower;
  r.enumeration<T::UpdateMode>({{"Update", T::UpdateMode::Update},
                                {"FixedUpdate", T::UpdateMode::FixedUpdate},
                                {"LateUpdate", T::UpdateMode::LateUpdate}});
  r.component<T>("Tesk_SmoothFollower")
      .field("Mode", &T::Mode)
      .describe("When the node moves: every frame (smoothed), every physics step, or after all updates.")
      .field("FollowObj", &T::FollowObj)
      .describe("The node followed.")
      .field("FollowOffset", &T::FollowOffset)
      .describe("Added to the target's world position.")
      .range(-kFar, kFar)
      .field("CanFollow", &T::CanFollow)
      .describe("Master switch: while false the node stays (the target point is still recomputed).")
      .field("toFollowPos", &T::toFollowPos)
      .describe("The target point of the latest frame.")
      .range(-kFar, kFar)
      .field("FreezeX", &T::FreezeX)
      .describe("A frozen coordinate of the target point is 0 (world zero, not the node's own value).")
      .field("FreezeY", &T::FreezeY)
      .describe("A frozen coordinate of the target point is 0 (world zero, not the node's own value).")
      .field("FreezeZ", &T::FreezeZ)
      .describe("A frozen coordinate of the target point is 0 (world zero, not the node's own value).")
      .field("SmoothDelayDamp", &T::SmoothDelayDamp)
      .describe("Smoothing time of mode Update in frame times.")
      .range(1, 10)
      .field("zeroVector", &T::zeroVector)
      .describe("Velocity state of the smoothing, kept between frames.")
      .range(-kFar, kFar)
      .method("CalculateConstraitns", &T::CalculateConstraitns);
}

void registerDelayedFollower(Registry& r) {
  using T = Tesk_SmoothDelayedFollower;
  r.component<T>("Tesk_SmoothDelayedFollower")
      .field("CanFollow", &T::CanFollow)
      .describe("Recording and replaying run; set by the follow operation.")
      .field("initialized", &T::initialized)
      .describe("True once a reset sequence has recorded the first pose; never set back.")
      .field("ToFollowObject", &T::ToFollowObject)
      .describe("The node whose poses are replayed.")
      .field("bufferSize", &T::bufferSize)
      .describe("Capacity of the ring, recomputed at every reset; never below 1.")
      .range(1, 1e6)
      .field("fps", &T::fps)
      .describe("Frame rate measured at the last reset.")
      .range(0, 1e6)
      .field("counter", &T::counter)
      .describe("Poses written since the ring became full.")
      .range(0, 2e9)
      .field("delayTime", &T::delayTime)
      .describe("Seconds the follower lags behind the target's recorded poses.")
      .range(-3600, 3600)
      .field("FollowSpeed", &T::FollowSpeed)
      .describe("Fraction (0 to 1) of the way to the delayed pose taken each frame.")
      .range(-100, 100)
      .field("SmoothFactor", &T::SmoothFactor)
      .describe("Smoothing time (seconds) of the final move.")
      .range(0, 3600)
      .field("refVelocity", &T::refVelocity)
      .describe("Velocity state of the final smoothing, kept between frames.")
      .range(-kFar, kFar)
      .field("DesiredPos", &T::DesiredPos)
      .describe("Readout: the position headed for this frame (world units).")
      .range(-kFar, kFar)
      .field("DesiredRot", &T::DesiredRot)
      .describe("Readout: the rotation set this frame.")
      .method("AssignToFollowObject", &T::AssignToFollowObject)
      .method("resetPositionBufferSize", &T::resetPositionBufferSize)
      .method("resetPosesBuffer", &T::resetPosesBuffer)
      .method("CalculateAndMove", &T::CalculateAndMove);
}
}  // namespace

void registerFollowerTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  registerSmoothFollower(r);
  registerDelayedFollower(r);
  r.component<Tesk_AveragePoser>("Tesk_AveragePoser")
      .field("PosItems", &Tesk_AveragePoser::PosItems)
      .describe("The nodes whose average ground position the node takes.");
  r.component<Tesk_RotationController>("Tesk_RotationController")
      .field("toFollowRotator", &Tesk_RotationController::toFollowRotator)
      .describe("The node whose world rotation is copied.");
}

}  // namespace ra
