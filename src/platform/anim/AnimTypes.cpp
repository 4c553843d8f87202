#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

namespace ra {

namespace {

std::shared_ptr<const AnimatorController> controllerOf(const Animator& a) { return a.controller(); }

void setControllerOf(Animator& a, std::shared_ptr<const AnimatorController> c) {
  // The data layer fills the fields; the names between states must still agree.
  if (c) {
    if (auto ok = c->validate("Animator on \"" + (a.hasNode() ? a.node().path() : std::string()) + "\"");
        !ok) {
      Log::error(ok.error().message);
      return;
    }
    for (const auto& s : c->states)
      if (!s.clip) {
        Log::error("Animator: state \"" + s.name + "\" has no clip");
        return;
      }
  }
  a.setController(std::move(c));
}

}  // namespace

void registerAnimTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  r.structure<ClipTrack::PositionKey>("ClipPositionKey")
      .field("time", &ClipTrack::PositionKey::time)
      .field("position", &ClipTrack::PositionKey::position);
  r.structure<ClipTrack::RotationKey>("ClipRotationKey")
      .field("time", &ClipTrack::RotationKey::time)
      .field("euler", &ClipTrack::RotationKey::rotation);
  r.structure<ClipTrack>("ClipTrack")
      .field("node", &ClipTrack::node)
      .field("position", &ClipTrack::positions)
      .field("rotation", &ClipTrack::rotations);
  r.asset<AnimationClip>("AnimationClip")
      .field("name", &AnimationClip::name)
      .field("length", &AnimationClip::length)
      .field("loop", &AnimationClip::loop)
      .field("tracks", &AnimationClip::tracks);
  r.structure<AnimatorState>("AnimatorState")
      .field("name", &AnimatorState::name)
      .field("clip", &AnimatorState::clip)
      .field("speed", &AnimatorState::speed);
  r.structure<AnimatorTransition>("AnimatorTransition")
      .field("trigger", &AnimatorTransition::trigger)
      .field("from", &AnimatorTransition::from)
      .field("to", &AnimatorTransition::to)
      .field("fade", &AnimatorTransition::fade);
  r.asset<AnimatorController>("AnimatorController")
      .field("defaultState", &AnimatorController::defaultState)
      .field("states", &AnimatorController::states)
      .field("transitions", &AnimatorController::transitions);
  r.component<Animator>("Animator")
      .field("target", &Animator::target)
      .field("speed", &Animator::speed)
      .property("controller", &controllerOf, &setControllerOf)
      .method("SetTrigger", &Animator::setTrigger);
}

}  // namespace ra
