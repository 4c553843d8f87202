/*
 * Describes the two designer tween components to the type registry: their fields with ranges,
 * their commands and the names of the enumeration values. registerTweenTypes registers the
 * enumerations, then each component. designerFields adds what both inherit from DesignerTween and
 * hands the builder back, so the component's own fields chain on after it.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/data/TypeBuilder.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"

namespace ra {

namespace {

template <class T>
TypeBuilder<T> designerFields(TypeBuilder<T> b) {
  // These fields are declared in DesignerTween, so &T::duration has the type float
  // DesignerTween::* and not float T::*; that is why they go through inheritedMember<T> while a
  // component's own fields are passed plain.
  return b.field("duration", inheritedMember<T>(&T::duration)).range(0, 3600)
      .field("easeType", inheritedMember<T>(&T::easeType))
      .field("delay", inheritedMember<T>(&T::delay)).range(0, 3600)
      .field("loops", inheritedMember<T>(&T::loops)).range(-1, 100000)  // -1: for ever
      .field("loopType", inheritedMember<T>(&T::loopType))
      .field("autoPlay", inheritedMember<T>(&T::autoPlay))
      .field("autoKill", inheritedMember<T>(&T::autoKill))
      .field("isRelative", inheritedMember<T>(&T::isRelative))
      .field("useUnscaledTime", inheritedMember<T>(&T::useUnscaledTime))
      .method("Play", &T::Play)
      .method("PlayBackwards", &T::PlayBackwards)
      .method("PlayForward", &T::PlayForward)
      .method("Pause", &T::Pause)
      .method("TogglePause", &T::TogglePause)
      .method("Rewind", &T::Rewind)
      .method("Restart", &T::Restart)
      .method("Complete", &T::Complete)
      .method("Kill", &T::Kill);
}

void registerEaseEnum() {
  // The position in this list is the enumerator's number: "OutQuad" stands at index 6, the value
  // of Ease::OutQuad. A new ease must go into both at the same place, or later names shift to the
  // wrong ease.
  static const char* const kNames[] = {
      "Unset",     "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",
      "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",
      "InQuint",   "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",
      "OutCirc",   "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",
      "InOutBack", "InBounce",  "OutBounce",  "InOutBounce", "CustomCurve"};
  std::vector<std::pair<std::string, Ease>> values;
  // CustomCurve must stay the last enumerator: it ends the loop at 32, which matches the 33 names,
  // and an ease placed after it would not be registered.
  for (int i = 0; i <= int(Ease::CustomCurve); ++i) values.emplace_back(kNames[i], Ease(i));
  Registry::instance().enumeration<Ease>(std::move(values));
}
}  // namespace

void registerTweenTypes() {
  Registry& r = Registry::instance();
  registerEaseEnum();
  // Here and below each name is paired with its enumerator, so the order of the entries carries no
  // meaning, unlike in the ease list.
  r.enumeration<LoopType>({{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
  r.enumeration<PathType>({{"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}});
  using A = TweenAnimation::AnimationType;
  r.enumeration<A>({{"Move", A::Move},
                    {"LocalMove", A::LocalMove},
                    {"AnchoredMove", A::AnchoredMove},
                    {"Rotate", A::Rotate},
                    {"LocalRotate", A::LocalRotate},
                    {"Scale", A::Scale},
                    {"PunchPosition", A::PunchPosition},
                    {"PunchScale", A::PunchScale},
                    {"Fade", A::Fade},
                    {"Color", A::Color}});

  designerFields(r.component<TweenAnimation>("TweenAnimation"))
      .field("animationType", &TweenAnimation::animationType)
      .field("endValue", &TweenAnimation::endValue)
      .field("endValueFloat", &TweenAnimation::endValueFloat).range(-1e6, 1e6)
      .field("endValueColor", &TweenAnimation::endValueColor)
      .field("vibrato", &TweenAnimation::vibrato).range(0, 100)
      .field("elasticity", &TweenAnimation::elasticity).range(0, 1);
  designerFields(r.component<TweenPath>("TweenPath"))
      .field("waypoints", &TweenPath::waypoints)
      .field("pathType", &TweenPath::pathType)
      .field("isLocal", &TweenPath::isLocal)
      .field("closePath", &TweenPath::closePath)
      .field("orientToPath", &TweenPath::orientToPath);
}

}  // namespace ra
