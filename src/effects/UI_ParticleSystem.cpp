/*
 * Plays one floating text from a numbered preset: the text is styled and placed, then handed to
 * tweens that move, fade and punch it with no further calls from here. SpawnBigText is a thin
 * route into SpawnSmallText, which calls SetFontStyle for the look and both fades. Init must
 * supply the canvas before a spawn that converts a world point. Disabling stops the tweens and
 * restores the scale, so the instance can be spawned again.
 */
#include "effects/UI_ParticleSystem.h"

#include <algorithm>

#include "debug/CanvasPositionExtensions.h"
#include "effects/InteractivityManager_UI.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIRect.h"

namespace ra {

namespace {
constexpr float kFadeSeconds = 0.2f;
}

void UI_ParticleSystem::onCreate() {
  UiText = node().getComponentInChildren<TextElement>(true);
  imUI = node().getComponentInParent<InteractivityManager_UI>();
}

void UI_ParticleSystem::onDisable() {
  if (TextElement* t = UiText.get()) {
    Tweens& tweens = engine().subsystem<Tweens>();
    // Both targets are killed because the move and the punch run on the node while the fades run
    // on the text element.
    tweens.kill(t->node());
    tweens.kill(*t);
  }
  // Comes after the kills, since a punch still running could write the scale again.
  Reset();
}

void UI_ParticleSystem::Init(ra::Canvas* can) { Canvas = can; }

const AnimationPreset& UI_ParticleSystem::GetPreset(int index) {
  // Pooled instances are made away from the canvas, so the manager may only be found once placed.
  if (!imUI) imUI = node().getComponentInParent<InteractivityManager_UI>();
  if (!imUI) imUI = InteractivityManager_UI::imui.get(engine());
  // Static because a reference to it is returned and must outlive the call.
  static const AnimationPreset fallback;
  return imUI ? imUI->GetPreset(index) : fallback;
}

void UI_ParticleSystem::SpawnSmallText(int Preset, std::string TextValue, Vector3 WorldSpawnPos,
                                       bool UsePlaceholder) {
  const AnimationPreset& p = GetPreset(Preset);
  TextElement* t = UiText.get();
  if (!t) return;
  SetFontStyle(p);
  t->text = std::move(TextValue);
  Node& n = t->node();
  if (UsePlaceholder) {
    n.setPosition(WorldSpawnPos);
  } else if (UIRect* rect = n.getComponent<UIRect>()) {
    Vector3 c = GetCanvasPosFromWorldPos(WorldSpawnPos);
    rect->setAnchoredPosition(Vector2{c.x, c.y});
  }
  float dx = Random::range(-p.XRandom, p.XRandom);
  Tweens& tweens = engine().subsystem<Tweens>();
  tweens.moveLocal(n, Vector3{dx, p.YMovement, 0}, p.Duration).setRelative().setEase(p.easeType);
  // A Duration of 1 gives a punch of 0.2 seconds, over well before the fade-out.
  if (p.shake) tweens.punchScale(n, Vector3{1.01f, 1.01f, 1.01f}, p.Duration * 0.2f, 2, 1);
}

void UI_ParticleSystem::SpawnBigText(int Preset, std::string TextValue, Vector3 CanvasPos) {
  SpawnSmallText(Preset, std::move(TextValue), CanvasPos, true);
}

void UI_ParticleSystem::SetFontStyle(const AnimationPreset& animPreset) {
  TextElement* t = UiText.get();
  if (!t) return;
  t->node().setActive(true);
  if (animPreset.fontType) t->font = animPreset.fontType;
  t->fontSize = animPreset.fontSize;
  t->color = animPreset.TextColor;
  Tweens& tweens = engine().subsystem<Tweens>();
  // With a Duration of 1.5 the fade-out waits 1.3 seconds and ends at 1.5, together with the move.
  tweens.fade(*t, 1, kFadeSeconds);
  // A preset shorter than the fade starts fading out at once rather than before it began.
  tweens.fade(*t, 0, kFadeSeconds).setDelay(std::max(0.0f, animPreset.Duration - kFadeSeconds));
}

void UI_ParticleSystem::Reset() {
  if (TextElement* t = UiText.get()) t->node().setLocalScale(Vector3::one());
}

Vector3 UI_ParticleSystem::GetCanvasPosFromWorldPos(Vector3 WorldPos) const {
  // Without a canvas a converted text lands at anchored position zero.
  if (!Canvas) return Vector3::zero();
  return CanvasPositionExtensions::WorldToCanvasPosition(*Canvas, WorldPos);
}

}  // namespace ra
