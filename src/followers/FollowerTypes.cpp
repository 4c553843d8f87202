/*
 * Describes the four follower components to the shared Registry: the names their types and fields
 * have in data, the bounds of their numbers and the methods exposed by name. Each range call
 * bounds the field named just before it. Running state such as counter and refVelocity is
 * registered beside the settings, but the ring of poses is not.
 */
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
      .field("FollowObj", &T::FollowObj)
      .field("FollowOffset", &T::FollowOffset)
      .range(-kFar, kFar)
      .field("CanFollow", &T::CanFollow)
      .field("toFollowPos", &T::toFollowPos)
      .range(-kFar, kFar)
      .field("FreezeX", &T::FreezeX)
      .field("FreezeY", &T::FreezeY)
      .field("FreezeZ", &T::FreezeZ)
      .field("SmoothDelayDamp", &T::SmoothDelayDamp)
      .range(1, 10)
      .field("zeroVector", &T::zeroVector)
      .range(-kFar, kFar)
      .method("CalculateConstraitns", &T::CalculateConstraitns);
}

void registerDelayedFollower(Registry& r) {
  using T = Tesk_SmoothDelayedFollower;
  // The bounds follow how the component uses the values. bufferSize starts at 1 because it is the
  // divisor that picks a ring slot, and ends at the same 1e6 that resetPosesBuffer caps it to;
  // counter starts at 0 so that counter % bufferSize is a valid index. delayTime may be negative,
  // which a reset turns into a ring of one pose, and FollowSpeed may leave 0..1 because it is
  // clamped when used.
  r.component<T>("Tesk_SmoothDelayedFollower")
      .field("CanFollow", &T::CanFollow)
      .field("initialized", &T::initialized)
      .field("ToFollowObject", &T::ToFollowObject)
      .field("bufferSize", &T::bufferSize)
      .range(1, 1e6)
      .field("fps", &T::fps)
      .range(0, 1e6)
      .field("counter", &T::counter)
      .range(0, 2e9)
      .field("delayTime", &T::delayTime)
      .range(-3600, 3600)
      .field("FollowSpeed", &T::FollowSpeed)
      .range(-100, 100)
      .field("SmoothFactor", &T::SmoothFactor)
      .range(0, 3600)
      .field("refVelocity", &T::refVelocity)
      .range(-kFar, kFar)
      .field("DesiredPos", &T::DesiredPos)
      .range(-kFar, kFar)
      .field("DesiredRot", &T::DesiredRot)
      .method("AssignToFollowObject", &T::AssignToFollowObject)
      .method("resetPositionBufferSize", &T::resetPositionBufferSize)
      .method("resetPosesBuffer", &T::resetPosesBuffer)
      .method("CalculateAndMove", &T::CalculateAndMove);
}
}  // namespace

void registerFollowerTypes() {
  static bool done = false;
  if (done) return;
  // Set on the first call, so later calls return before they reach the registry.
  done = true;
  Registry& r = Registry::instance();
  registerSmoothFollower(r);
  registerDelayedFollower(r);
  r.component<Tesk_AveragePoser>("Tesk_AveragePoser").field("PosItems", &Tesk_AveragePoser::PosItems);
  r.component<Tesk_RotationController>("Tesk_RotationController")
      .field("toFollowRotator", &Tesk_RotationController::toFollowRotator);
}

}  // namespace ra
