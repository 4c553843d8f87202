// Registry entries of the game's own feedbacks, in both generations.
#include "effects/EffectTriggers.h"
#include "effects/ImpactSound.h"
#include "effects/PaletteMaterialChange.h"
#include "effects/PoolPFXFeedbacks.h"
#include "effects/Tesk_RandomParticleRenderMaterial.h"
#include "effects/TweenFeedbacks.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/Registry.h"
#include "platform/data/TypeBuilder.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/LegacyFeedback.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"

namespace ra {

namespace {

// Shared by the checks on times and speeds: 0 passes, and NaN fails because its comparison is
// false.
bool notNegative(float v) { return v >= 0; }

// Registers the two timing fields for a type T that inherits PoolPFXTiming, so the plain and
// palette spawners share one wording and one set of limits.
template <class T>
TypeBuilder<T> timingFields(TypeBuilder<T> b) {
  // A pointer to a base class's member has the base's type, not T's, so inheritedMember turns it
  // into one the builder for T accepts. Each describe and check applies to the field named just
  // before it, so a new field must go in with its own calls behind it.
  return b.field("DespawnTime", inheritedMember<T>(&PoolPFXTiming::DespawnTime))
      .describe("Seconds from spawn to the return (plus 0.1).")
      .check(notNegative, "must be >= 0")
      .field("SpawnDelay", inheritedMember<T>(&PoolPFXTiming::SpawnDelay))
      .describe("Seconds between the play and the spawn, on the feedback's clock.")
      .check(notNegative, "must be >= 0");
}

// Same scheme as timingFields, for a T that inherits PoolPFXPlacement. Both spawner groups call it
// last, so these fields close their lists.
template <class T>
TypeBuilder<T> placementFields(TypeBuilder<T> b) {
  using P = PoolPFXPlacement;
  return b.field("PositionMode", inheritedMember<T>(&P::PositionMode))
      .describe(
          "Where the effect appears: at the feedback's play position, at InstantiatedPosition, at "
          "TargetWorldPosition, or where the code says (Script).")
      .field("InstantiatedPosition", inheritedMember<T>(&P::InstantiatedPosition))
      .describe("Position and parent in Transform mode.")
      .field("TargetWorldPosition", inheritedMember<T>(&P::TargetWorldPosition))
      .describe("Position in WorldPosition mode (world units).")
      .field("Offset", inheritedMember<T>(&P::Offset))
      .describe("Added to the spawn position in every mode.")
      .field("SetParent", inheritedMember<T>(&P::SetParent))
      .describe("Parent the instance in the FeedbackPosition and Transform modes.");
}

// For spawners without a palette. The prefab and instance are named through T itself, not through
// inheritedMember, so each T has to offer members of these names.
template <class T>
TypeBuilder<T> plainSpawnerFields(TypeBuilder<T> b) {
  // The chain's result is dropped and b is used again below, which works only if the builder and
  // its copies write to one registry entry.
  b.field("ParticlesPrefab", &T::ParticlesPrefab)
      .describe("The pooled particle effect spawned.")
      .field("SpawnedObject", &T::SpawnedObject)
      .describe("The instance of the latest spawn.");
  // The inner call runs first, so the order is prefab, instance, timing, placement.
  return placementFields(timingFields(b));
}

/// The palette members' fields in their documented order (cacheCM and the scale where they exist).
template <class T>
TypeBuilder<T> paletteSpawnerFields(TypeBuilder<T> b) {
  using C = PalettePick;
  // The list is built in pieces because a compile-time if cannot stand inside a call chain; the
  // order of the statements is the order of the fields.
  b.field("colorsManager", inheritedMember<T>(&C::colorsManager))
      .describe("The palette; set to ColorsManager::cm at the first spawn when empty.");
  // Tested at compile time: for a T without cacheCM the branch is discarded, so &T::cacheCM is not
  // compiled. An ordinary if would fail to build for that type.
  if constexpr (requires(T t) { t.cacheCM; })
    b.field("cacheCM", &T::cacheCM).describe("Kept for the designer; nothing reads it.");
  b.field("Method", inheritedMember<T>(&C::Method))
      .describe("How the palette index is picked: in order or at random.")
      .field("AlwaysNewMaterial", inheritedMember<T>(&C::AlwaysNewMaterial))
      .describe("Random mode: never repeat the last index.")
      .field("customColorSet", inheritedMember<T>(&C::customColorSet))
      .describe("A fixed index was set with SetCustomColor.")
      .field("CurrentIndex", inheritedMember<T>(&C::CurrentIndex))
      .describe("The palette index used last; every draw writes it.")
      .field("ParticlesPrefab", &T::ParticlesPrefab)
      .describe("The pooled particle effect spawned.")
      .field("SpawnedObject", &T::SpawnedObject)
      .describe("The instance of the latest spawn.");
  timingFields(b);
  // CustomScale stands for the pair: a T that has it must have ScaleFactor too, or the build
  // fails.
  if constexpr (requires(T t) { t.CustomScale; }) {
    b.field("CustomScale", &T::CustomScale)
        .describe("Give the instance the uniform scale ScaleFactor.")
        .field("ScaleFactor", &T::ScaleFactor)
        .describe("Uniform scale of the instance when CustomScale.")
        .check([](float v) { return v > 0; }, "must be > 0");
  }
  // The typed pointer selects the form of SetCustomColor that takes one int. The cast below then
  // makes it a member pointer of T, a conversion that needs PalettePick to be an unambiguous,
  // non-virtual base of T.
  void (C::*pick)(int) = &C::SetCustomColor;
  b.field("ColorToSet", inheritedMember<T>(&C::ColorToSet))
      .describe("The fixed index used while customColorSet.")
      .method("SetCustomColor", static_cast<void (T::*)(int)>(pick));
  return placementFields(b);
}

// Both generations of the material change take their fields from PaletteMaterialChange, so one
// template keeps their names, texts and limits equal.
template <class T>
TypeBuilder<T> changeFields(TypeBuilder<T> b) {
  using C = PaletteMaterialChange;
  // The strings are the registered names, leading underscores included, and are separate from the
  // C++ members: renaming a member does not rename its field.
  b.field("TargetRenderer", inheritedMember<T>(&C::TargetRenderer))
      .describe("The renderer whose material changes.")
      .field("Method", inheritedMember<T>(&C::Method))
      .describe("How the next material is picked: in order, at random, or always the first (Single).")
      .field("Loop", inheritedMember<T>(&C::Loop))
      .describe("Sequential: start again at the first material after the last; off, stay on the last.")
      .field("AlwaysNewMaterial", inheritedMember<T>(&C::AlwaysNewMaterial))
      .describe("Random: never pick the index used last (when the list has another).")
      .field("InitialIndex", inheritedMember<T>(&C::InitialIndex))
      .describe("Counted as the last index used before the first play.")
      .field("Materials", inheritedMember<T>(&C::Materials))
      .describe("Replaced by the palette's materials at every play unless customColorSet.")
      .field("InterpolateTransition", inheritedMember<T>(&C::InterpolateTransition))
      .describe("Blend over TransitionDuration seconds instead of swapping.")
      .field("TransitionDuration", inheritedMember<T>(&C::TransitionDuration))
      .describe("Seconds of a blend when InterpolateTransition.")
      .check([](float v) { return v > 0; }, "must be > 0")
      .field("TransitionCurve", inheritedMember<T>(&C::TransitionCurve))
      .describe("Blend progress 0..1 to blend factor.")
      .field("_currentIndex", inheritedMember<T>(&C::_currentIndex))
      .describe("The index into Materials used last.")
      .field("_startedAt", inheritedMember<T>(&C::_startedAt))
      .describe("Feedback-clock time (seconds) the running blend began.")
      .field("colorsManager", inheritedMember<T>(&C::colorsManager))
      .describe("The palette; ColorsManager::cm when empty at initialisation.")
      .field("customColorSet", inheritedMember<T>(&C::customColorSet))
      .describe("Use the editor's Materials instead of the palette's.");
  // Sits here so that cacheCM keeps its place before CurrentIndex for a T that declares it.
  if constexpr (requires(T t) { t.cacheCM; })
    b.field("cacheCM", &T::cacheCM).describe("Kept for the designer; nothing reads it.");
  // A field of its own beside _currentIndex; the two names differ only by the underscore and case,
  // so take care which one is meant.
  return b.field("CurrentIndex", inheritedMember<T>(&C::CurrentIndex))
      .describe("Kept for the designer; nothing reads it.");
}

}  // namespace

// Registers each pooled spawner twice: as a structure based on PlayerFeedback and as a component
// based on LegacyFeedback. Only the component form can be the target of an UpgradeEffect, since
// effectField turns down other kinds.
void registerPoolFeedbackTypes(Registry& r) {
  plainSpawnerFields(
      r.structure<PlayerFeedback_TeskPoolSpawnPFX>("PlayerFeedback_TeskPoolSpawnPFX").base<PlayerFeedback>());
  plainSpawnerFields(
      r.component<TeskFeedbackPoolSpawnPFX>("TeskFeedbackPoolSpawnPFX").base<LegacyFeedback>());
  paletteSpawnerFields(
      r.structure<PlayerFeedback_TeskPoolPFXCustomColor>("PlayerFeedback_TeskPoolPFXCustomColor")
          .base<PlayerFeedback>());
  paletteSpawnerFields(
      r.component<TeskFeedbackPoolPFXCustomColor>("TeskFeedbackPoolPFXCustomColor").base<LegacyFeedback>());
}

// Registers the material change and tween feedbacks and the praise text, then the effect
// components that have no feedback base.
void registerChangeFeedbackTypes(Registry& r) {
  changeFields(r.component<TeskFeedbackColorManagerMaterialChange>("TeskFeedbackColorManagerMaterialChange")
                   .base<LegacyFeedback>());
  changeFields(
      r.structure<PlayerFeedback_TeskColorManager_MatChange>("PlayerFeedback_TeskColorManager_MatChange")
          .base<PlayerFeedback>());
  // The tween animation and tween path commands are registered as components only, unlike the
  // restart feedback below, which has both forms.
  r.component<TweenAnimationFeedback>("TweenAnimationFeedback")
      .base<LegacyFeedback>()
      .field("TargetTweenAnimation", &TweenAnimationFeedback::TargetTweenAnimation)
      .describe("The tween animation commanded.")
      .field("Mode", &TweenAnimationFeedback::Mode)
      .describe("The command given on play (play, rewind, restart, kill, ...).");
  r.component<TweenPathFeedback>("TweenPathFeedback")
      .base<LegacyFeedback>()
      .field("TargetTweenPath", &TweenPathFeedback::TargetTweenPath)
      .describe("The tween path commanded.")
      .field("Mode", &TweenPathFeedback::Mode)
      .describe("The command given on play (play, rewind, restart, kill, ...).");
  // This pair is written out rather than shared through a template, so a change to TweenObj's
  // entry has to be made in both.
  r.component<TeskFeedbackTweenAnim>("TeskFeedbackTweenAnim")
      .base<LegacyFeedback>()
      .field("TweenObj", &TeskFeedbackTweenAnim::TweenObj)
      .describe("The tween animation restarted on play.");
  r.structure<PlayerFeedback_TeskTweenAnim>("PlayerFeedback_TeskTweenAnim")
      .base<PlayerFeedback>()
      .field("TweenObj", &PlayerFeedback_TeskTweenAnim::TweenObj)
      .describe("The tween animation restarted on play.");
  r.component<Tesk_RandomParticleRenderMaterial>("Tesk_RandomParticleRenderMaterial")
      .field("PFXMaterials", &Tesk_RandomParticleRenderMaterial::PFXMaterials)
      .describe("The materials one is drawn from at random.")
      .field("psr", &Tesk_RandomParticleRenderMaterial::psr)
      .describe("The renderer whose material is set; the one on this node when empty.")
      .method("RefreshMat", &Tesk_RandomParticleRenderMaterial::RefreshMat);
  // ScreenMargin stops at 0.5 because CustomPlayFeedback clamps between the margin and 1 minus the
  // margin: 0.25 gives 0.25 to 0.75, 0.5 pins the text to the middle across the screen, and 0.6
  // would put the lower bound, 0.6, above the upper, 0.4, which std::clamp does not permit.
  r.structure<PlayerFeedback_CanvasPraise>("PlayerFeedback_CanvasPraise")
      .base<PlayerFeedback>()
      .field("Preset", &PlayerFeedback_CanvasPraise::Preset)
      .describe("Index of the canvas text's animation preset.")
      .field("Delay", &PlayerFeedback_CanvasPraise::Delay)
      .describe("Seconds before the text appears.")
      .check(notNegative, "must be >= 0")
      .field("Offset", &PlayerFeedback_CanvasPraise::Offset)
      .describe("Added to the play position (world units).")
      .field("ScreenMargin", &PlayerFeedback_CanvasPraise::ScreenMargin)
      .describe("Fraction of the screen (viewport units) kept free at the sides and the top.")
      .range(0, 0.5);
  r.component<PlayFeedbackOnEnable>("PlayFeedbackOnEnable")
      .field("Feedback", &PlayFeedbackOnEnable::Feedback)
      .describe("Played when the node becomes active.");
  // A MinRelativeSpeed of 0 is allowed and lets even the softest contact through, because
  // onContactBegin turns away only speeds strictly below it.
  r.component<FeedbackOnImpact>("FeedbackOnImpact")
      .field("Feedback", &FeedbackOnImpact::Feedback)
      .describe("Played at a contact at least MinRelativeSpeed hard.")
      .field("MinRelativeSpeed", &FeedbackOnImpact::MinRelativeSpeed)
      .describe("Relative speed of a contact (world units per second) below which nothing plays.")
      .check(notNegative, "must be >= 0");
  using S = SoundSettings;
  // Clip, Volume and the pitches come from SoundSettings and so go through inheritedMember; the
  // speeds and the interval are named through ImpactSound. FullVolumeSpeed must be above 0, while
  // the other speed and the interval may be 0.
  r.component<ImpactSound>("ImpactSound")
      .field("Clip", inheritedMember<ImpactSound>(&S::Clip))
      .describe("The clip: an asset path of a PCM WAV file (\"sounds/grab.wav\").")
      .check(soundClipReadable, "must name a PCM WAV file under the asset folder (sounds/...)")
      .field("Volume", inheritedMember<ImpactSound>(&S::Volume))
      .describe("Volume of a play at FullVolumeSpeed: 0 silent, 1 as recorded.")
      .range(0, 4)
      .field("MinPitch", inheritedMember<ImpactSound>(&S::MinPitch))
      .describe("Lowest pitch of a play; each play's pitch is drawn between MinPitch and MaxPitch.")
      .range(0.1, 4)
      .field("MaxPitch", inheritedMember<ImpactSound>(&S::MaxPitch))
      .describe("Highest pitch of a play.")
      .range(0.1, 4)
      .field("MinRelativeSpeed", &ImpactSound::MinRelativeSpeed)
      .describe("Relative speed of a contact (world units per second) below which nothing plays.")
      .check(notNegative, "must be >= 0")
      .field("FullVolumeSpeed", &ImpactSound::FullVolumeSpeed)
      .describe(
          "Relative speed (world units per second) of a contact played at full Volume; slower ones are "
          "quieter.")
      .check([](float v) { return v > 0; }, "must be > 0")
      .field("MinInterval", &ImpactSound::MinInterval)
      .describe("Seconds of scaled time between two plays.")
      .check(notNegative, "must be >= 0");
}

}  // namespace ra
