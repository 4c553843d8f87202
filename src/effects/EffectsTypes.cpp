#include "effects/EffectsTypes.h"

#include "effects/ColorsManager.h"
#include "effects/ConfettiBurst.h"
#include "effects/EffectTriggers.h"
#include "effects/FlingTrails.h"
#include "effects/InteractivityManager.h"
#include "effects/InteractivityManager_UI.h"
#include "effects/PaletteMaterialChange.h"
#include "effects/PoolPFXFeedbacks.h"
#include "effects/RainbowColorsSO.h"
#include "effects/Tesk_ColorManagerEffects.h"
#include "effects/Tesk_ParticleSystem.h"
#include "effects/Tesk_RandomParticleRenderMaterial.h"
#include "effects/TweenFeedbacks.h"
#include "effects/UI_ParticleSystem.h"
#include "effects/WorldTextsBelowHud.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/Registry.h"
#include "platform/data/TypeBuilder.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontAsset.h"
#include "platform/ui/TextElement.h"

namespace ra {

namespace {

void registerEnums(Registry& r) {
  using M = ColorsManager::Methods;
  r.enumeration<M>({{"Sequential", M::Sequential}, {"Random", M::Random}});
  r.enumeration<CMColors>({{"unknown", CMColors::unknown}, {"Blue", CMColors::Blue}});
  using G = RainbowColorsSO::getColorMethods;
  r.enumeration<G>({{"Random", G::Random}, {"Sequential", G::Sequential}});
  using P = PoolPositionModes;
  r.enumeration<P>({{"FeedbackPosition", P::FeedbackPosition},
                    {"Transform", P::Transform},
                    {"WorldPosition", P::WorldPosition},
                    {"Script", P::Script}});
  using T = TweenCommandModes;
  r.enumeration<T>({{"DOPlay", T::DOPlay},
                    {"DOPlayBackwards", T::DOPlayBackwards},
                    {"DOPlayForward", T::DOPlayForward},
                    {"DOPause", T::DOPause},
                    {"DOTogglePause", T::DOTogglePause},
                    {"DORewind", T::DORewind},
                    {"DORestart", T::DORestart},
                    {"DOComplete", T::DOComplete},
                    {"DOKill", T::DOKill}});
  using C = PaletteMaterialChange::Methods;
  r.enumeration<C>({{"Sequential", C::Sequential}, {"Random", C::Random}, {"Single", C::Single}});
}

void registerPalette(Registry& r) {
  using CC = ColorsManager::ColorsClass;
  r.structure<CC>("ColorsClass").field("colorMat", &CC::colorMat).field("spriteColor", &CC::spriteColor);
  r.component<ColorsManager>("ColorsManager")
      .field("cme", &ColorsManager::cme)
      .field("colorsInfo", &ColorsManager::colorsInfo)
      .field("MaterialsList", &ColorsManager::MaterialsList)
      .field("ColorsList", &ColorsManager::ColorsList)
      .method("InitializeLists", &ColorsManager::InitializeLists)
      .method("AutoFillColors", &ColorsManager::AutoFillColors)
      .method("Refresh", &ColorsManager::Refresh);
  r.structure<ColorProperty>("ColorProperty")
      .field("color", &ColorProperty::color)
      .field("name", &ColorProperty::name);
  r.structure<MaterialColors>("MaterialColors").field("colors", &MaterialColors::colors);
  r.structure<MultipleColorProperties>("MultipleColorProperties")
      .field("meterial", &MultipleColorProperties::meterial)
      .field("properties", &MultipleColorProperties::properties)
      .field("selectedProperty", &MultipleColorProperties::selectedProperty)
      .check([](int v) { return v >= 0; }, "must be >= 0");
  r.component<Tesk_ColorManagerEffects>("Tesk_ColorManagerEffects")
      .field("materials", &Tesk_ColorManagerEffects::materials)
      .method("Refresh", &Tesk_ColorManagerEffects::Refresh)
      .method("SetMaterialColors", &Tesk_ColorManagerEffects::SetMaterialColors);
  r.component<LevelColorSet>("LevelColorSet")
      .field("slot", &LevelColorSet::slot)
      .check([](int v) { return v >= 1; }, "must be >= 1");
  r.component<Tesk_ParticleSystem>("Tesk_ParticleSystem")
      .field("MaterialsToChange", &Tesk_ParticleSystem::MaterialsToChange)
      .field("SecondaryMaterialsToChange", &Tesk_ParticleSystem::SecondaryMaterialsToChange)
      .field("ColorsToChange", &Tesk_ParticleSystem::ColorsToChange)
      .field("SecondaryColorsToChange", &Tesk_ParticleSystem::SecondaryColorsToChange);
  r.asset<RainbowColorsSO>("RainbowColorsSO")
      .field("myMethod", &RainbowColorsSO::myMethod)
      .field("MaterialsList", &RainbowColorsSO::MaterialsList);
  r.component<Tesk_ColorManager_Controller>("Tesk_ColorManager_Controller")
      .field("slot", &Tesk_ColorManager_Controller::slot);
  r.asset<ColorManager_Settings>("ColorManager_Settings");
}

void registerTexts(Registry& r) {
  r.component<InteractivityManager>("InteractivityManager")
      .field("imui", &InteractivityManager::imui)
      .field("FB_SmallText", &InteractivityManager::FB_SmallText)
      .field("FB_BigText", &InteractivityManager::FB_BigText)
      .field("BigTextPos", &InteractivityManager::BigTextPos)
      .field("RandomTexts", &InteractivityManager::RandomTexts);
  r.component<FXManager>("FXManager")
      .field("Effect1", &FXManager::Effect1)
      .method("Play_LaunchJump", &FXManager::Play_LaunchJump);
  r.component<LaunchJumpRelay>("LaunchJumpRelay").method("Launched", &LaunchJumpRelay::Launched);
  using AP = AnimationPreset;
  r.structure<AP>("AnimationPreset")
      .field("Duration", &AP::Duration)
      .range(0.1, 8)
      .field("YMovement", &AP::YMovement)
      .range(0, 600)
      .field("XRandom", &AP::XRandom)
      .range(0, 600)
      .field("Movement", &AP::Movement)
      .field("RandomMovement", &AP::RandomMovement)
      .field("easeType", &AP::easeType)
      .field("TextColor", &AP::TextColor)
      .field("shake", &AP::shake)
      .field("fontSize", &AP::fontSize)
      .range(0, 1000)
      .field("fontType", &AP::fontType);
  r.component<InteractivityManager_UI>("InteractivityManager_UI")
      .field("textParticleSystemPrefab", &InteractivityManager_UI::textParticleSystemPrefab)
      .field("CanvasTitlePos", &InteractivityManager_UI::CanvasTitlePos)
      .field("canvas", &InteractivityManager_UI::canvas)
      .field("AnimationPresets", &InteractivityManager_UI::AnimationPresets);
  r.component<WorldTextsBelowHud>("WorldTextsBelowHud")
      .field("Margin", &WorldTextsBelowHud::Margin).range(0, 1000);
  r.component<ConfettiBurst>("ConfettiBurst")
      .field("Speed", &ConfettiBurst::Speed).range(0, 1e4)
      .field("Spread", &ConfettiBurst::Spread).range(0, 180)
      .field("Gravity", &ConfettiBurst::Gravity).range(0, 1e5)
      .field("Lifetime", &ConfettiBurst::Lifetime).range(0, 60)
      .field("Seed", &ConfettiBurst::Seed).range(0, 2147483647)
      .checkObject([](const ConfettiBurst& c) { return c.Speed.x <= c.Speed.y; },
                   "Speed's first value (the slowest) must not be above its second");
  r.component<FlingTrails>("FlingTrails")
      .field("TrailPrefab", &FlingTrails::TrailPrefab)
      .field("Tags", &FlingTrails::Tags)
      .field("StartSpeed", &FlingTrails::StartSpeed).range(0, 1e4)
      .field("StopSpeed", &FlingTrails::StopSpeed).range(0, 1e4)
      .field("FadeSeconds", &FlingTrails::FadeSeconds).range(0, 60)
      .field("MaxTrails", &FlingTrails::MaxTrails).range(0, 64)
      .checkObject([](const FlingTrails& f) { return f.StopSpeed <= f.StartSpeed; },
                   "StopSpeed must not be above StartSpeed");
  r.component<UI_ParticleSystem>("UI_ParticleSystem")
      .field("imUI", &UI_ParticleSystem::imUI)
      .field("UiText", &UI_ParticleSystem::UiText)
      .field("Canvas", &UI_ParticleSystem::Canvas)
      .method("Reset", &UI_ParticleSystem::Reset);
}

}  // namespace

void registerPoolFeedbackTypes(Registry& r);
void registerChangeFeedbackTypes(Registry& r);

void registerEffectsTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  registerEnums(r);
  registerPalette(r);
  registerTexts(r);
  registerPoolFeedbackTypes(r);
  registerChangeFeedbackTypes(r);
}

}  // namespace ra
