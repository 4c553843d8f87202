/*
 * Puts the feedback players, the feedback bases and the built-in feedbacks into the shared
 * Registry, with named fields and enum values through which data fills them. registerFeedbackTypes
 * drives the work: enums first, then the two bases, the players, and finally a pair of entries per
 * effect, a structure for the player-hosted class and a component for the legacy one. One field
 * template per settings struct serves both entries of its pair, so their field names and
 * descriptions cannot drift apart. The codec at the top lets a list own feedbacks of mixed types.
 */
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
  // The new object is held in a local until the outcome is known, so a failed read leaves out
  // untouched and destroys whatever was made.
  static bool read(const Json& v, std::unique_ptr<PlayerFeedback>& out, LoadContext& ctx) {
    std::unique_ptr<PlayerFeedback> made;
    // The callback takes ownership of the object. A cast from void* adjusts no address, so p must
    // point at the PlayerFeedback part, which matters because the concrete feedbacks also inherit
    // a settings struct.
    bool ok = codec::readPolymorphic(v, typeid(PlayerFeedback), ctx,
                                     [&](void* p) { made.reset(static_cast<PlayerFeedback*>(p)); });
    // This frees the feedback out held before. If the read succeeds without calling the callback,
    // out becomes null, which the player's loops skip.
    if (ok) out = std::move(made);
    return ok;
  }
  static Json write(const std::unique_ptr<PlayerFeedback>& v, DumpContext& ctx) {
    // An empty slot is written as JSON null, so the entries after it keep their place in the play
    // order.
    if (!v) return nullptr;
    const PlayerFeedback& feedback = *v;
    // The dynamic_cast to void* yields the start of the complete object, matching the dynamic type
    // that typeid reports through the reference. Passing the base pointer instead would be wrong
    // for a class whose PlayerFeedback part is not at its start.
    return codec::writePolymorphic(dynamic_cast<const void*>(&feedback), typeid(feedback), ctx);
  }
};

namespace {

// T is the hosted or the legacy class; both inherit the settings struct S. In C++ even &T::Value
// has the type of a member of S, so inheritedMember is given T explicitly.
template <class T>
TypeBuilder<T> floatingTextFields(TypeBuilder<T> b) {
  using S = FloatingTextSettings;
  // In this chain describe belongs to the field named just before it, so a new field must not be
  // slipped between a field and its description.
  return b.field("Value", inheritedMember<T>(&S::Value))
      .describe("The text shown.")
      .field("PositionMode", inheritedMember<T>(&S::PositionMode))
      .field("TargetTransform", inheritedMember<T>(&S::TargetTransform))
      .describe("Where the text appears in TargetTransform mode (the play position when missing).")
      .field("Offset", inheritedMember<T>(&S::Offset))
      .describe("Added to the spawn position (world units).")
      .field("Lifetime", inheritedMember<T>(&S::Lifetime))
      .describe("Seconds from spawn to return, on the feedback's clock.")
      .field("Direction", inheritedMember<T>(&S::Direction))
      .describe(
          "World direction of the motion; MoveDistance world units covered along MoveCurve over the life.")
      .field("MoveDistance", inheritedMember<T>(&S::MoveDistance))
      .field("MoveCurve", inheritedMember<T>(&S::MoveCurve))
      .field("AlphaCurve", inheritedMember<T>(&S::AlphaCurve))
      .describe("Alpha over the normalised life (1 to 0 by default: a fade out).")
      .field("TextColor", inheritedMember<T>(&S::TextColor))
      .describe("Colour when ForceColor is off.")
      .field("ForceColor", inheritedMember<T>(&S::ForceColor))
      .describe("On: the colour follows AnimateColorGradient over the life instead of TextColor.")
      .field("AnimateColorGradient", inheritedMember<T>(&S::AnimateColorGradient))
      .field("FontSize", inheritedMember<T>(&S::FontSize))
      .describe("Text height in world units; multiplied by the play intensity when IntensityScalesSize.")
      .field("IntensityScalesSize", inheritedMember<T>(&S::IntensityScalesSize))
      .field("TextTemplate", inheritedMember<T>(&S::TextTemplate))
      .describe(
          "A template with a text element (on its root or below) to use instead of the plain text node.");
}

// With the defaults, 10 oscillations per second over 0.2 seconds make two swings per punch.
template <class T>
TypeBuilder<T> punchFields(TypeBuilder<T> b) {
  using S = PunchSettings;
  return b.field("Target", inheritedMember<T>(&S::Target))
      .describe("The node punched (the feedback's node when missing).")
      .field("Property", inheritedMember<T>(&S::Property))
      .field("Punch", inheritedMember<T>(&S::Punch))
      .describe("Largest displacement (local scale or local position units), times the play intensity.")
      .field("Duration", inheritedMember<T>(&S::Duration))
      .describe("Seconds, on the feedback's clock.")
      .field("Vibrato", inheritedMember<T>(&S::Vibrato))
      .describe("Oscillations per second.")
      .field("Elasticity", inheritedMember<T>(&S::Elasticity))
      .describe("0..1: how far it swings back past the rest value.");
}

template <class T>
TypeBuilder<T> particlesFields(TypeBuilder<T> b) {
  using S = ParticlesSettings;
  return b.field("BoundParticleSystem", inheritedMember<T>(&S::BoundParticleSystem))
      .describe("The system driven; missing: the first one on the feedback's node or below.")
      .field("Mode", inheritedMember<T>(&S::Mode))
      .field("EmitCount", inheritedMember<T>(&S::EmitCount))
      .describe("Emit mode: particles per play, times the intensity (at least one).")
      .field("MoveToPosition", inheritedMember<T>(&S::MoveToPosition))
      .describe("Move the system to the play position before playing.")
      .field("WithChildren", inheritedMember<T>(&S::WithChildren))
      .describe("Also drive the systems below it.");
}

// With IntensityScalesVolume on, Volume 2 at intensity 0.5 plays at 1, while intensity 3 is
// clamped to 1 and plays at 2.
template <class T>
TypeBuilder<T> soundFields(TypeBuilder<T> b) {
  using S = SoundSettings;
  // The check decodes the clip through AudioClips and hands back the decoder's reason without its
  // leading clip name. The range calls likewise apply to the field before them.
  return b.field("Clip", inheritedMember<T>(&S::Clip))
      .describe("The clip: an asset path of a PCM WAV file (\"sounds/grab.wav\").")
      .check(soundClipReadable, "must name a PCM WAV file under the asset folder (sounds/...)")
      .field("Volume", inheritedMember<T>(&S::Volume))
      .describe("0 silent, 1 as recorded.")
      .range(0, 4)
      .field("MinPitch", inheritedMember<T>(&S::MinPitch))
      .describe("The pitch of each play is drawn from [MinPitch, MaxPitch]; 1 is as recorded.")
      .range(0.1, 4)
      .field("MaxPitch", inheritedMember<T>(&S::MaxPitch))
      .range(0.1, 4)
      .field("IntensityScalesVolume", inheritedMember<T>(&S::IntensityScalesVolume))
      .describe("The play's intensity (clamped to 0..1) scales the volume: impacts pass their strength.");
}

// Names are paired with values explicitly, so reordering an enum's values changes nothing here,
// but a new value needs its own pair.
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
  // Play is overloaded, so the cast picks the version without arguments, which plays at the node's
  // position with intensity 1. The pointers to virtual methods still dispatch to the override of
  // the actual player.
  r.component<FeedbackPlayerBase>("FeedbackPlayerBase")
      .method("Play", static_cast<PlayNow>(&FeedbackPlayerBase::Play))
      .method("Stop", &FeedbackPlayerBase::Stop)
      .method("Initialization", &FeedbackPlayerBase::Initialization);
  // The list's elements use the FieldCodec specialisation above, which must stay declared ahead of
  // the code that needs it.
  r.component<FeedbackPlayer>("FeedbackPlayer")
      .base<FeedbackPlayerBase>()
      .field("FeedbacksList", &FeedbackPlayer::FeedbacksList)
      .describe("The hosted feedbacks in play order; filled from data, owned by the player.");
  // These entries are references, not owned objects. A list with even one entry is used as given:
  // the node's other legacy feedbacks are not added.
  r.component<FeedbackList>("FeedbackList")
      .base<FeedbackPlayerBase>()
      .field("Feedbacks", &FeedbackList::Feedbacks)
      .describe("The legacy feedbacks in play order; when empty at initialisation, those on this node.");
}

}  // namespace

void registerFeedbackTypes() {
  // Once: the game folders whose feedbacks derive from these call it as well.
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a nested call during registration returns at once instead of
  // registering twice.
  done = true;
  Registry& r = Registry::instance();
  registerEnums();
  // The bases carry the shared fields and are registered before the concrete types that name them
  // in base.
  r.structure<PlayerFeedback>("PlayerFeedback")
      .field("Active", &PlayerFeedback::Active)
      .describe("Off: the player skips this feedback.")
      .field("Label", &PlayerFeedback::Label)
      .describe("Name shown in the inspector and in messages.")
      .field("Timing", &PlayerFeedback::Timing);
  r.component<LegacyFeedback>("LegacyFeedback")
      .field("Active", &LegacyFeedback::Active)
      .describe("Off: the feedback list skips this feedback.")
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
  // Vibration has no settings of its own, so the entries add no fields to those of their bases.
  r.structure<VibrationFeedback>("VibrationFeedback").base<PlayerFeedback>();
  r.component<VibrationFeedbackComponent>("VibrationFeedbackComponent").base<LegacyFeedback>();
}

}  // namespace ra
