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

// NaN fails this comparison as well, so it is refused along with negative values; 0 passes.
bool notNegative(float v) { return v >= 0; }

// Used by both spawner helpers below. The builder is taken and returned by value, so a caller can
// chain on the result or go on with its own copy.
template <class T>
TypeBuilder<T> timingFields(TypeBuilder<T> b) {
  // Both fields are members of PoolPFXTiming, a base of T, so &T::DespawnTime would still have the
  // base's pointer type; inheritedMember<T> presents it as a member of T. A check applies to the
  // field named just before it, so keep the pairs together.
  return b.field("DespawnTime", inheritedMember<T>(&PoolPFXTiming::DespawnTime))
      .check(notNegative, "must be >= 0")
      .field("SpawnDelay", inheritedMember<T>(&PoolPFXTiming::SpawnDelay))
      .check(notNegative, "must be >= 0");
}

template <class T>
TypeBuilder<T> placementFields(TypeBuilder<T> b) {
  using P = PoolPFXPlacement;
  return b.field("PositionMode", inheritedMember<T>(&P::PositionMode))
      .field("InstantiatedPosition", inheritedMember<T>(&P::InstantiatedPosition))
      .field("TargetWorldPosition", inheritedMember<T>(&P::TargetWorldPosition))
      .field("Offset", inheritedMember<T>(&P::Offset))
      .field("SetParent", inheritedMember<T>(&P::SetParent));
}

template <class T>
TypeBuilder<T> plainSpawnerFields(TypeBuilder<T> b) {
  // The builder this chain returns is dropped and b is used again below, so the code counts on
  // field() recording into the type entry that b stands for, not only into its return value.
  b.field("ParticlesPrefab", &T::ParticlesPrefab).field("SpawnedObject", &T::SpawnedObject);
  return placementFields(timingFields(b));
}

/// The palette members' fields in their documented order (cacheCM and the scale where they exist).
template <class T>
TypeBuilder<T> paletteSpawnerFields(TypeBuilder<T> b) {
  using C = PalettePick;
  b.field("colorsManager", inheritedMember<T>(&C::colorsManager));
  // The requires test keeps this branch only for a T with a cacheCM member. For other types
  // &T::cacheCM is not instantiated, which lets one helper serve both generations.
  if constexpr (requires(T t) { t.cacheCM; }) b.field("cacheCM", &T::cacheCM);
  b.field("Method", inheritedMember<T>(&C::Method))
      .field("AlwaysNewMaterial", inheritedMember<T>(&C::AlwaysNewMaterial))
      .field("customColorSet", inheritedMember<T>(&C::customColorSet))
      .field("CurrentIndex", inheritedMember<T>(&C::CurrentIndex))
      .field("ParticlesPrefab", &T::ParticlesPrefab)
      .field("SpawnedObject", &T::SpawnedObject);
  // The result is dropped here too: the fields land in the same entry, between SpawnedObject and
  // whatever follows.
  timingFields(b);
  // Only CustomScale is tested for, so a type that has it must also have ScaleFactor. A factor of
  // 0.5 passes; 0 and -1 are refused.
  if constexpr (requires(T t) { t.CustomScale; }) {
    b.field("CustomScale", &T::CustomScale)
        .field("ScaleFactor", &T::ScaleFactor)
        .check([](float v) { return v > 0; }, "must be > 0");
  }
  // The declared type of this pointer selects the SetCustomColor that takes one int. The cast
  // below turns it into a pointer to a member of T, which is valid because T derives from
  // PalettePick.
  void (C::*pick)(int) = &C::SetCustomColor;
  b.field("ColorToSet", inheritedMember<T>(&C::ColorToSet))
      .method("SetCustomColor", static_cast<void (T::*)(int)>(pick));
  return placementFields(b);
}

// One list for both generations of the material change: a field added here reaches the legacy
// component and the player-hosted structure alike.
template <class T>
TypeBuilder<T> changeFields(TypeBuilder<T> b) {
  using C = PaletteMaterialChange;
  // _currentIndex and _startedAt are running state, yet registered as well. initializeChange sets
  // _currentIndex from InitialIndex, so a value loaded for it lasts only until initialization.
  // TransitionDuration has to be above 0, unlike the spawn and despawn times, where 0 is accepted.
  b.field("TargetRenderer", inheritedMember<T>(&C::TargetRenderer))
      .field("Method", inheritedMember<T>(&C::Method))
      .field("Loop", inheritedMember<T>(&C::Loop))
      .field("AlwaysNewMaterial", inheritedMember<T>(&C::AlwaysNewMaterial))
      .field("InitialIndex", inheritedMember<T>(&C::InitialIndex))
      .field("Materials", inheritedMember<T>(&C::Materials))
      .field("InterpolateTransition", inheritedMember<T>(&C::InterpolateTransition))
      .field("TransitionDuration", inheritedMember<T>(&C::TransitionDuration))
      .check([](float v) { return v > 0; }, "must be > 0")
      .field("TransitionCurve", inheritedMember<T>(&C::TransitionCurve))
      .field("_currentIndex", inheritedMember<T>(&C::_currentIndex))
      .field("_startedAt", inheritedMember<T>(&C::_startedAt))
      .field("colorsManager", inheritedMember<T>(&C::colorsManager))
      .field("customColorSet", inheritedMember<T>(&C::customColorSet));
  if constexpr (requires(T t) { t.cacheCM; }) b.field("cacheCM", &T::cacheCM);
  // A separate member from _currentIndex, which is the one DetermineNextIndex reads and writes.
  return b.field("CurrentIndex", inheritedMember<T>(&C::CurrentIndex));
}

}  // namespace

// Registers the spawners in pairs: a structure based on PlayerFeedback and a component based on
// LegacyFeedback. Both halves of a pair go through the same helper, so their shared settings keep
// the same names.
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

void registerChangeFeedbackTypes(Registry& r) {
  changeFields(r.component<TeskFeedbackColorManagerMaterialChange>("TeskFeedbackColorManagerMaterialChange")
                   .base<LegacyFeedback>());
  changeFields(
      r.structure<PlayerFeedback_TeskColorManager_MatChange>("PlayerFeedback_TeskColorManager_MatChange")
          .base<PlayerFeedback>());
  r.component<TweenAnimationFeedback>("TweenAnimationFeedback")
      .base<LegacyFeedback>()
      .field("TargetTweenAnimation", &TweenAnimationFeedback::TargetTweenAnimation)
      .field("Mode", &TweenAnimationFeedback::Mode);
  r.component<TweenPathFeedback>("TweenPathFeedback")
      .base<LegacyFeedback>()
      .field("TargetTweenPath", &TweenPathFeedback::TargetTweenPath)
      .field("Mode", &TweenPathFeedback::Mode);
  r.component<TeskFeedbackTweenAnim>("TeskFeedbackTweenAnim")
      .base<LegacyFeedback>()
      .field("TweenObj", &TeskFeedbackTweenAnim::TweenObj);
  r.structure<PlayerFeedback_TeskTweenAnim>("PlayerFeedback_TeskTweenAnim")
      .base<PlayerFeedback>()
      .field("TweenObj", &PlayerFeedback_TeskTweenAnim::TweenObj);
  r.component<Tesk_RandomParticleRenderMaterial>("Tesk_RandomParticleRenderMaterial")
      .field("PFXMaterials", &Tesk_RandomParticleRenderMaterial::PFXMaterials)
      .field("psr", &Tesk_RandomParticleRenderMaterial::psr)
      .method("RefreshMat", &Tesk_RandomParticleRenderMaterial::RefreshMat);
  r.structure<PlayerFeedback_CanvasPraise>("PlayerFeedback_CanvasPraise")
      .base<PlayerFeedback>()
      .field("Preset", &PlayerFeedback_CanvasPraise::Preset)
      .field("Delay", &PlayerFeedback_CanvasPraise::Delay)
      .check(notNegative, "must be >= 0")
      .field("Offset", &PlayerFeedback_CanvasPraise::Offset)
      .field("ScreenMargin", &PlayerFeedback_CanvasPraise::ScreenMargin)
      .range(0, 0.5);
  r.component<PlayFeedbackOnEnable>("PlayFeedbackOnEnable")
      .field("Feedback", &PlayFeedbackOnEnable::Feedback);
  r.component<FeedbackOnImpact>("FeedbackOnImpact")
      .field("Feedback", &FeedbackOnImpact::Feedback)
      .field("MinRelativeSpeed", &FeedbackOnImpact::MinRelativeSpeed)
      .check(notNegative, "must be >= 0");
  using S = SoundSettings;
  // Clip, Volume and the pitches come from the base SoundSettings, hence inheritedMember; the
  // speeds and MinInterval are declared in ImpactSound itself. FullVolumeSpeed has to be above 0
  // because loudness divides by it, while a MinInterval of 0 means no contact is dropped for
  // coming too soon.
  r.component<ImpactSound>("ImpactSound")
      .field("Clip", inheritedMember<ImpactSound>(&S::Clip))
      .check(soundClipReadable, "must name a PCM WAV file under the asset folder (sounds/...)")
      .field("Volume", inheritedMember<ImpactSound>(&S::Volume))
      .range(0, 4)
      .field("MinPitch", inheritedMember<ImpactSound>(&S::MinPitch))
      .range(0.1, 4)
      .field("MaxPitch", inheritedMember<ImpactSound>(&S::MaxPitch))
      .range(0.1, 4)
      .field("MinRelativeSpeed", &ImpactSound::MinRelativeSpeed)
      .check(notNegative, "must be >= 0")
      .field("FullVolumeSpeed", &ImpactSound::FullVolumeSpeed)
      .check([](float v) { return v > 0; }, "must be > 0")
      .field("MinInterval", &ImpactSound::MinInterval)
      .check(notNegative, "must be >= 0");
}

}  // namespace ra
