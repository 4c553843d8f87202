/*
 * Tells the type registry how animation data maps onto the C++ types and which values it must
 * reject. Structures are registered from the inside out: keys, then tracks, then the clip asset;
 * states and transitions, then the controller asset; the Animator component comes last. Range and
 * check calls concern the field named just before them, while checkObject looks at the whole
 * controller, for rules that span several fields.
 */
#include "platform/anim/AnimTypes.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"

namespace ra {

namespace {

// These two adapters let the registry treat the controller as a property. Writing goes through
// setController, so the default state is entered and the skeleton bound again, which storing the
// pointer directly would skip.
std::shared_ptr<const AnimatorController> controllerOf(const Animator& a) { return a.controller(); }
void setControllerOf(Animator& a, std::shared_ptr<const AnimatorController> c) { a.setController(std::move(c)); }

}  // namespace

// Clips and fades longer than this are data mistakes (minutes of animation for a one-minute level).
constexpr double kMaxSeconds = 600;

void registerAnimTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  r.structure<ClipTrack::PositionKey>("ClipPositionKey")
      .field("time", &ClipTrack::PositionKey::time)
      .range(0, kMaxSeconds)
      .field("position", &ClipTrack::PositionKey::position)
      .range(-1e4, 1e4);
  // In data the rotation of a key is called "euler", although the member it fills is a Quaternion;
  // "rotation" is the name of the track's list of such keys.
  r.structure<ClipTrack::RotationKey>("ClipRotationKey")
      .field("time", &ClipTrack::RotationKey::time)
      .range(0, kMaxSeconds)
      .field("euler", &ClipTrack::RotationKey::rotation);
  r.structure<ClipTrack>("ClipTrack")
      .field("node", &ClipTrack::node)
      .field("position", &ClipTrack::positions)
      .field("rotation", &ClipTrack::rotations);
  r.asset<AnimationClip>("AnimationClip")
      .field("name", &AnimationClip::name)
      .field("length", &AnimationClip::length)
      .describe("Seconds; a looping clip wraps at this time, a clip that does not loop holds its end.")
      .range(0, kMaxSeconds)
      .field("loop", &AnimationClip::loop)
      .field("tracks", &AnimationClip::tracks);
  // speed may be negative or 0 here, unlike times and fades, whose ranges start at 0.
  r.structure<AnimatorState>("AnimatorState")
      .field("name", &AnimatorState::name)
      .field("clip", &AnimatorState::clip)
      .check([](const auto& clip) { return clip != nullptr; }, "must name a clip file")
      .field("speed", &AnimatorState::speed)
      .range(-100, 100);
  r.structure<AnimatorTransition>("AnimatorTransition")
      .field("trigger", &AnimatorTransition::trigger)
      .field("from", &AnimatorTransition::from)
      .field("to", &AnimatorTransition::to)
      .field("fade", &AnimatorTransition::fade)
      .range(0, kMaxSeconds);
  // States are looked up by name, so the names must be unique for defaultState, from and to each
  // to mean one state. The agreement of those names needs both the states and the transitions,
  // hence a check on the whole object.
  r.asset<AnimatorController>("AnimatorController")
      .field("defaultState", &AnimatorController::defaultState)
      .field("states", &AnimatorController::states)
      .check([](const auto& s) { return !s.empty(); }, "must list at least one state")
      .check(&AnimatorController::uniqueNames, "must give each state its own name")
      .field("transitions", &AnimatorController::transitions)
      .checkObject([](const AnimatorController& c) { return c.namesAgree(); },
                   "defaultState and each transition's from and to must name one of the states")
      .checkObject(
          [](const AnimatorController& c) {
            // The lambda returns the clip pointer, which all_of reads as true when it is not null.
            // An empty list passes here and is caught by the check on states above.
            return std::all_of(c.states.begin(), c.states.end(), [](const auto& s) { return s.clip; });
          },
          "each state must name a clip file");
  r.component<Animator>("Animator")
      .field("target", &Animator::target)
      .describe(
          "Root of the skeleton the clips pose (searched by node name, itself included); missing: own node.")
      .field("speed", &Animator::speed)
      .describe("Playback rate of every state (1 = clip time).")
      .range(-100, 100)
      .property("controller", &controllerOf, &setControllerOf)
      .method("SetTrigger", &Animator::setTrigger);
}

}  // namespace ra
