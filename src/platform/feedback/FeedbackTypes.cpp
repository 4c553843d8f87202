#include "platform/feedback/FeedbackTypes.h"

#include "platform/data/TypeBuilder.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/FloatingText.h"
#include "platform/feedback/LegacyFeedback.h"
#include "platform/feedback/ParticlesFeedback.h"
#include "platform/feedback/PunchFeedback.h"
#include "platform/feedback/SoundFeedback.h"
#include "platform/feedback/VibrationFeedback.h"
#include "platform/particles/ParticleSystem.h"

namespace ra {

/// A hosted feedback in a list: {"type": "FloatingTextFeedback", ...fields}.
template <>
struct FieldCodec<std::unique_ptr<PlayerFeedback>> {
  static bool read(const Json& v, std::unique_ptr<PlayerFeedback>& out, LoadContext& ctx) {
    std::unique_ptr<PlayerFeedback> made;
    bool ok = codec::readPolymorphic(v, typeid(PlayerFeedback), ctx,
                                     [&](void* p) { made.reset(static_cast<PlayerFeedback*>(p)); });
    if (ok) out = std::move(made);
    return ok;
  }
  static Json write(const std::unique_ptr<PlayerFeedback>& v, DumpContext& ctx) {
    if (!v) return nullptr;
    const PlayerFeedback& feedback = *v;
    return codec::writePolymorphic(dynamic_cast<const void*>(&feedback), typeid(feedback), ctx);
  }
};

namespace {

template <class T>
TypeBuilder<T> floatingTextFields(TypeBuilder<T> b) {
  using S = FloatingTextSettings;
  return b.field("Value", inheritedMember<T>(&S::Value))
      .field("PositionMode", inheritedMember<T>(&S::PositionMode))
      .field("TargetTransform", inheritedMember<T>(&S::TargetTransform))
      .field("Offset", inheritedMember<T>(&S::Offset))
      .field("Lifetime", inheritedMember<T>(&S::Lifetime))
      .field("Direction", inheritedMember<T>(&S::Direction))
      .field("MoveDistance", inheritedMember<T>(&S::MoveDistance))
      .field("MoveCurve", inheritedMember<T>(&S::MoveCurve))
      .field("AlphaCurve", inheritedMember<T>(&S::AlphaCurve))
      .field("TextColor", inheritedMember<T>(&S::TextColor))
      .field("ForceColor", inheritedMember<T>(&S::ForceColor))
      .field("AnimateColorGradient", inheritedMember<T>(&S::AnimateColorGradient))
      .field("FontSize", inheritedMember<T>(&S::FontSize))
      .field("IntensityScalesSize", inheritedMember<T>(&S::IntensityScalesSize))
      .field("TextTemplate", inheritedMember<T>(&S::TextTemplate));
}

template <class T>
TypeBuilder<T> punchFields(TypeBuilder<T> b) {
  using S = PunchSettings;
  return b.field("Target", inheritedMember<T>(&S::Target))
      .field("Property", inheritedMember<T>(&S::Property))
      .field("Punch", inheritedMember<T>(&S::Punch))
      .field("Duration", inheritedMember<T>(&S::Duration))
      .field("Vibrato", inheritedMember<T>(&S::Vibrato))
      .field("Elasticity", inheritedMember<T>(&S::Elasticity));
}

template <class T>
TypeBuilder<T> particlesFields(TypeBuilder<T> b) {
  using S = ParticlesSettings;
  return b.field("BoundParticleSystem", inheritedMember<T>(&S::BoundParticleSystem))
      .field("Mode", inheritedMember<T>(&S::Mode))
      .field("EmitCount", inheritedMember<T>(&S::EmitCount))
      .field("MoveToPosition", inheritedMember<T>(&S::MoveToPosition))
      .field("WithChildren", inheritedMember<T>(&S::WithChildren));
}

template <class T>
TypeBuilder<T> soundFields(TypeBuilder<T> b) {
  using S = SoundSettings;
  return b.field("Clip", inheritedMember<T>(&S::Clip))
      .check(soundClipReadable, "must name a PCM WAV file under the asset folder (sounds/...)")
      .field("Volume", inheritedMember<T>(&S::Volume))
      .range(0, 4)
      .field("MinPitch", inheritedMember<T>(&S::MinPitch))
      .range(0.1, 4)
      .field("MaxPitch", inheritedMember<T>(&S::MaxPitch))
      .range(0.1, 4)
      .field("IntensityScalesVolume", inheritedMember<T>(&S::IntensityScalesVolume));
}

void registerEnums() {
  Registry& r = Registry::instance();
  r.enumeration<FeedbackTimescale>(
      {{"Scaled", FeedbackTimescale::Scaled}, {"Unscaled", FeedbackTimescale::Unscaled}});
  r.enumeration<FloatingTextPosition>({{"PlayPosition", FloatingTextPosition::PlayPosition},
                                       {"TargetTransform", FloatingTextPosition::TargetTransform}});
  r.enumeration<PunchProperty>({{"Scale", PunchProperty::Scale}, {"Position", PunchProperty::Position}});
  r.enumeration<ParticlesMode>(
      {{"Play", ParticlesMode::Play}, {"Stop", ParticlesMode::Stop}, {"Emit", ParticlesMode::Emit}});
}

void registerPlayers() {
  Registry& r = Registry::instance();
  using PlayNow = void (FeedbackPlayerBase::*)();
  r.component<FeedbackPlayerBase>("FeedbackPlayerBase")
      .method("Play", static_cast<PlayNow>(&FeedbackPlayerBase::Play))
      .method("Stop", &FeedbackPlayerBase::Stop)
      .method("Initialization", &FeedbackPlayerBase::Initialization);
  r.component<FeedbackPlayer>("FeedbackPlayer")
      .base<FeedbackPlayerBase>()
      .field("FeedbacksList", &FeedbackPlayer::FeedbacksList);
  r.component<FeedbackList>("FeedbackList")
      .base<FeedbackPlayerBase>()
      .field("Feedbacks", &FeedbackList::Feedbacks);
}

}  // namespace

void registerFeedbackTypes() {
  // Once: the game folders whose feedbacks derive from these call it as well.
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  registerEnums();
  r.structure<PlayerFeedback>("PlayerFeedback")
      .field("Active", &PlayerFeedback::Active)
      .field("Label", &PlayerFeedback::Label)
      .field("Timing", &PlayerFeedback::Timing);
  r.component<LegacyFeedback>("LegacyFeedback")
      .field("Active", &LegacyFeedback::Active)
      .field("Label", &LegacyFeedback::Label)
      .field("Timing", &LegacyFeedback::Timing);
  registerPlayers();

  floatingTextFields(r.structure<FloatingTextFeedback>("FloatingTextFeedback").base<PlayerFeedback>());
  floatingTextFields(
      r.component<FloatingTextFeedbackComponent>("FloatingTextFeedbackComponent").base<LegacyFeedback>());
  punchFields(r.structure<PunchFeedback>("PunchFeedback").base<PlayerFeedback>());
  punchFields(r.component<PunchFeedbackComponent>("PunchFeedbackComponent").base<LegacyFeedback>());
  particlesFields(r.structure<ParticlesFeedback>("ParticlesFeedback").base<PlayerFeedback>());
  particlesFields(
      r.component<ParticlesFeedbackComponent>("ParticlesFeedbackComponent").base<LegacyFeedback>());
  soundFields(r.structure<SoundFeedback>("SoundFeedback").base<PlayerFeedback>());
  soundFields(r.component<SoundFeedbackComponent>("SoundFeedbackComponent").base<LegacyFeedback>());
  r.structure<VibrationFeedback>("VibrationFeedback").base<PlayerFeedback>();
  r.component<VibrationFeedbackComponent>("VibrationFeedbackComponent").base<LegacyFeedback>();
}

}  // namespace ra
