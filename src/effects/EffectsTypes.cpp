/*
 * Gives the effects folder's enums, structs, components and assets the string names that data
 * uses, with help text and value limits for their fields. One entry point fetches the shared
 * Registry and passes it through helpers in turn: enums, palette types, text and particle types,
 * then two feedback functions that are only declared here. No effect is created or played by this
 * code; it hands over member pointers, names and small check functions. The strings are a contract
 * with data, so changing one has a wider reach than renaming the C++ member beside it.
 */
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

// Each pair ties a string to an enumerator by value, not by position, so pairs may be listed in
// another order than the enum declares. The aliases M, G, P, T and C only shorten this code and
// are not registered. An enumerator added to one of these enums needs its own pair here to have a
// name.
void registerEnums(Registry& r) {
  using M = ColorsManager::Methods;
  // "Sequential" and "Random" occur in three enums of this function. Each enum is registered under
  // its own C++ type, which keeps the equal strings apart.
  r.enumeration<M>({{"Sequential", M::Sequential}, {"Random", M::Random}});
  // The integer behind these names matters: InteractivityManager::SpawnSmallText casts a CMColors
  // to int and looks up the palette entry with it, so renumbering the enum would shift the
  // colours.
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

// Types are registered from the inside out: ColorsClass comes before ColorsManager, and
// ColorProperty, MaterialColors and MultipleColorProperties come before Tesk_ColorManagerEffects,
// whose materials nest them. Keep that order when adding a nested type.
void registerPalette(Registry& r) {
  using CC = ColorsManager::ColorsClass;
  r.structure<CC>("ColorsClass")
      .field("colorMat", &CC::colorMat)
      .describe("Put on recoloured particle renderers (and their trails).")
      .field("spriteColor", &CC::spriteColor)
      .describe("Put into the start colour of recoloured particle systems.");
  // Of these fields colorsInfo is the source. The two lists are derived from it and cme is looked
  // up at creation, so a palette is edited in colorsInfo and not in the lists.
  r.component<ColorsManager>("ColorsManager")
      .field("cme", &ColorsManager::cme)
      .describe("The material colour switcher on this node; looked up at creation.")
      .field("colorsInfo", &ColorsManager::colorsInfo)
      .describe("The palette; index = palette index.")
      .field("MaterialsList", &ColorsManager::MaterialsList)
      .describe("The palette's distinct materials in first-seen order (derived by InitializeLists).")
      .field("ColorsList", &ColorsManager::ColorsList)
      .describe("The palette's distinct colours in first-seen order (derived by InitializeLists).")
      .method("InitializeLists", &ColorsManager::InitializeLists)
      .method("AutoFillColors", &ColorsManager::AutoFillColors)
      .method("Refresh", &ColorsManager::Refresh);
  r.structure<ColorProperty>("ColorProperty")
      .field("color", &ColorProperty::color)
      .describe("The colour written into the property.")
      .field("name", &ColorProperty::name)
      .describe("The material's property name, such as \"_BaseColor\".");
  r.structure<MaterialColors>("MaterialColors")
      .field("colors", &MaterialColors::colors)
      .describe("The colour properties of one set, written together.");
  // The check receives only the int: 0 passes and -1 is refused, while the length of properties
  // plays no part. The key "meterial" is spelled like the member, and data has to use that same
  // spelling.
  r.structure<MultipleColorProperties>("MultipleColorProperties")
      .field("meterial", &MultipleColorProperties::meterial)
      .describe("The material whose colours are set.")
      .field("properties", &MultipleColorProperties::properties)
      .describe("The material's colour sets; selectedProperty picks the one applied.")
      .field("selectedProperty", &MultipleColorProperties::selectedProperty)
      .describe("0-based index into properties of the set that is applied.")
      .check([](int v) { return v >= 0; }, "must be >= 0");
  r.component<Tesk_ColorManagerEffects>("Tesk_ColorManagerEffects")
      .field("materials", &Tesk_ColorManagerEffects::materials)
      .describe("The materials recoloured, each with its colour sets.")
      .method("Refresh", &Tesk_ColorManagerEffects::Refresh)
      .method("SetMaterialColors", &Tesk_ColorManagerEffects::SetMaterialColors);
  // Counting starts at 1 here, unlike selectedProperty above, which starts at 0. The check
  // therefore accepts 1 for the first set and refuses 0.
  r.component<LevelColorSet>("LevelColorSet")
      .field("slot", &LevelColorSet::slot)
      .describe("1-based colour set number handed to SetMaterialColors.")
      .check([](int v) { return v >= 1; }, "must be >= 1");
  // Four lists with two roles: a system may need its material swapped, its start colour changed,
  // or both, so the material and colour lists are filled independently of each other.
  r.component<Tesk_ParticleSystem>("Tesk_ParticleSystem")
      .field("MaterialsToChange", &Tesk_ParticleSystem::MaterialsToChange)
      .describe("Particle systems whose renderer (and trail) material becomes the palette entry's.")
      .field("SecondaryMaterialsToChange", &Tesk_ParticleSystem::SecondaryMaterialsToChange)
      .describe("Kept for the designer; nothing reads it.")
      .field("ColorsToChange", &Tesk_ParticleSystem::ColorsToChange)
      .describe("Particle systems whose start colour becomes the palette entry's colour.")
      .field("SecondaryColorsToChange", &Tesk_ParticleSystem::SecondaryColorsToChange)
      .describe("Kept for the designer; nothing reads it.");
  r.asset<RainbowColorsSO>("RainbowColorsSO")
      .field("myMethod", &RainbowColorsSO::myMethod)
      .describe("Stored for the designer; GetNextColor takes the method as an argument.")
      .field("MaterialsList", &RainbowColorsSO::MaterialsList)
      .describe("The materials GetNextColor picks from.");
  r.component<Tesk_ColorManager_Controller>("Tesk_ColorManager_Controller")
      .field("slot", &Tesk_ColorManager_Controller::slot)
      .describe("A colour set number, kept for the designer; nothing reads it.");
  // No fields or methods are chained on, so this registers the type's name and nothing that data
  // could set on it.
  r.asset<ColorManager_Settings>("ColorManager_Settings");
}

// A range or check call applies to the field named just before it in the chain, so a new field
// must not be inserted between a field and its limits. A rule that ties two fields together uses
// checkObject, which receives the whole object.
void registerTexts(Registry& r) {
  // InteractivityManager::onCreate assigns imui from its own node, replacing any value set before.
  // The static defaultSpawnPos is left out, since it belongs to the class and not to an instance.
  r.component<InteractivityManager>("InteractivityManager")
      .field("imui", &InteractivityManager::imui)
      .describe("The canvas text manager on this node; looked up at creation.")
      .field("FB_SmallText", &InteractivityManager::FB_SmallText)
      .describe("Plays the small text; holds a floating-text feedback.")
      .field("FB_BigText", &InteractivityManager::FB_BigText)
      .describe("Plays the big text; holds a floating-text feedback.")
      .field("BigTextPos", &InteractivityManager::BigTextPos)
      .describe("Anchor of the big text.")
      .field("RandomTexts", &InteractivityManager::RandomTexts)
      .describe("Stock texts for the big text.");
  r.component<FXManager>("FXManager")
      .field("Effect1", &FXManager::Effect1)
      .describe("Played with the \"+1\" text.")
      .method("Play_LaunchJump", &FXManager::Play_LaunchJump);
  // Launched takes no arguments, so an event without a position can call it; it supplies its
  // node's position to Play_LaunchJump, which does need one.
  r.component<LaunchJumpRelay>("LaunchJumpRelay").method("Launched", &LaunchJumpRelay::Launched);
  using AP = AnimationPreset;
  // The limits encode meaning as well as size. Duration starts at 0.1, so a text cannot have a
  // life of zero. XRandom starts at 0 because the sign comes from the draw: 50 means a drift
  // between -50 and +50. For fontSize, 0 is a valid value that keeps the template's size.
  r.structure<AP>("AnimationPreset")
      .field("Duration", &AP::Duration)
      .describe("Seconds of life: the motion, the end of the fade-out, the return to the pool.")
      .range(0.1, 8)
      .field("YMovement", &AP::YMovement)
      .describe("Upward travel over the life, canvas units.")
      .range(0, 600)
      .field("XRandom", &AP::XRandom)
      .describe("Sideways travel drawn between -XRandom and +XRandom, canvas units.")
      .range(0, 600)
      .field("Movement", &AP::Movement)
      .describe("Kept for the designer; nothing reads it.")
      .field("RandomMovement", &AP::RandomMovement)
      .describe("Kept for the designer; nothing reads it.")
      .field("easeType", &AP::easeType)
      .describe("Ease of the rise over the life; Unset moves linearly.")
      .field("TextColor", &AP::TextColor)
      .describe("Colour before the fade-in.")
      .field("shake", &AP::shake)
      .describe("A short scale punch at spawn.")
      .field("fontSize", &AP::fontSize)
      .describe("Text size in canvas units; 0 keeps the template's.")
      .range(0, 1000)
      .field("fontType", &AP::fontType)
      .describe("Font of the text; absent keeps the template's.");
  r.component<InteractivityManager_UI>("InteractivityManager_UI")
      .field("textParticleSystemPrefab", &InteractivityManager_UI::textParticleSystemPrefab)
      .describe("The pooled text template (with a UI_ParticleSystem on its root).")
      .field("CanvasTitlePos", &InteractivityManager_UI::CanvasTitlePos)
      .describe("Where title texts appear.")
      .field("canvas", &InteractivityManager_UI::canvas)
      .describe("The canvas texts are spawned under (on this node or below it).")
      .field("AnimationPresets", &InteractivityManager_UI::AnimationPresets)
      .describe("The looks a text can be spawned with, by index.");
  // The lower limit of 0 keeps the gap from turning negative, which would let a text overlap the
  // HUD's lowest edge.
  r.component<WorldTextsBelowHud>("WorldTextsBelowHud")
      .field("Margin", &WorldTextsBelowHud::Margin)
      .describe("Pixels kept between the HUD's lowest edge and a text's top.")
      .range(0, 1000);
  // Speed holds a pair, slowest in x and fastest in y. The object check accepts 200 and 600,
  // refuses 600 and 200, and allows equal values, which give one launch speed. Seed stops at the
  // largest signed 32-bit integer.
  r.component<ConfettiBurst>("ConfettiBurst")
      .field("Speed", &ConfettiBurst::Speed)
      .describe("Canvas units per second of a piece's launch, from the slowest to the fastest.")
      .range(0, 1e4)
      .field("Spread", &ConfettiBurst::Spread)
      .describe("Widest angle (degrees) a piece leaves at from straight up.")
      .range(0, 180)
      .field("Gravity", &ConfettiBurst::Gravity)
      .describe("Canvas units per second squared pulling the pieces down.")
      .range(0, 1e5)
      .field("Lifetime", &ConfettiBurst::Lifetime)
      .describe("Seconds from the burst until the pieces hide.")
      .range(0, 60)
      .field("Seed", &ConfettiBurst::Seed)
      .describe("Seed of the pieces' random draws: every burst is the same.")
      .range(0, 2147483647)
      .checkObject([](const ConfettiBurst& c) { return c.Speed.x <= c.Speed.y; },
                   "Speed's first value (the slowest) must not be above its second");
  // The object check protects the gap between gaining and losing a trail. With the defaults 9 and
  // 5, a body at speed 7 keeps a trail it has but does not get a new one. Were StopSpeed 12 and
  // StartSpeed 9, a body at 10 would gain a trail and lose it again on the next frame. MaxTrails
  // may be 0, which stops trails from being started.
  r.component<FlingTrails>("FlingTrails")
      .field("TrailPrefab", &FlingTrails::TrailPrefab)
      .describe("A node with a TrailRenderer.")
      .field("Tags", &FlingTrails::Tags)
      .describe("Tags of the nodes whose fast bodies get a trail.")
      .field("StartSpeed", &FlingTrails::StartSpeed)
      .describe("Speed (world units per second) above which a body gets a trail.")
      .range(0, 1e4)
      .field("StopSpeed", &FlingTrails::StopSpeed)
      .describe("Speed (world units per second) below which a body's trail is left to fade.")
      .range(0, 1e4)
      .field("FadeSeconds", &FlingTrails::FadeSeconds)
      .describe("Seconds a left trail is kept before it goes back to the pool (its points' lifetime).")
      .range(0, 60)
      .field("MaxTrails", &FlingTrails::MaxTrails)
      .describe("Most trails at once.")
      .range(0, 64)
      .checkObject([](const FlingTrails& f) { return f.StopSpeed <= f.StartSpeed; },
                   "StopSpeed must not be above StartSpeed");
  // Canvas is overwritten at every spawn, so a value given in data does not last. UiText and imUI
  // are links to other parts of the hierarchy.
  r.component<UI_ParticleSystem>("UI_ParticleSystem")
      .field("imUI", &UI_ParticleSystem::imUI)
      .describe("The manager whose presets are used (on this node or above; the live one when not found).")
      .field("UiText", &UI_ParticleSystem::UiText)
      .describe("The text element on this node or below.")
      .field("Canvas", &UI_ParticleSystem::Canvas)
      .describe("The canvas of world-to-canvas conversions; set at every spawn.")
      .method("Reset", &UI_ParticleSystem::Reset);
}

}  // namespace

// Declared outside the unnamed namespace on purpose: inside it, these would be separate functions
// local to this source file and would not link to the shared definitions.
void registerPoolFeedbackTypes(Registry& r);
void registerChangeFeedbackTypes(Registry& r);

void registerEffectsTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a second call returns at once, even one made while registration
  // is still running.
  done = true;
  Registry& r = Registry::instance();
  // Enums go first, so their names are already registered when the structures and components that
  // follow are described.
  registerEnums(r);
  registerPalette(r);
  registerTexts(r);
  registerPoolFeedbackTypes(r);
  registerChangeFeedbackTypes(r);
}

}  // namespace ra
