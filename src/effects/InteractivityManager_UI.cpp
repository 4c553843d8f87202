/*
 * Takes text effects from the object pool, puts them under the UI canvas and starts their motion
 * with a preset chosen by index. Small texts and praises run as sequences that first wait out
 * their delay, while a big text is spawned within the call itself. Every variant goes through
 * spawnText, which also books the instance's return to the pool, so the callers only have to start
 * the text.
 */
#include "effects/InteractivityManager_UI.h"

#include "debug/TeskUtilities.h"
#include "effects/UI_ParticleSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace ra {

InstanceSlot<InteractivityManager_UI> InteractivityManager_UI::imui;

const AnimationPreset& InteractivityManager_UI::GetPreset(int index) const {
  // Static because the function returns a reference, which a plain local would not outlive. With
  // three presets, indices -1 and 3 both end up here.
  static const AnimationPreset fallback;
  if (index < 0 || index >= int(AnimationPresets.size())) {
    Log::warning("InteractivityManager_UI: no animation preset " + std::to_string(index) + " (of " +
                 std::to_string(AnimationPresets.size()) + "); the default preset is used");
    return fallback;
  }
  return AnimationPresets[size_t(index)];
}

UI_ParticleSystem* InteractivityManager_UI::spawnText(const AnimationPreset& p) {
  Canvas* can = canvas.get();
  if (!can || textParticleSystemPrefab.empty()) {
    Log::warning("InteractivityManager_UI: canvas or textParticleSystemPrefab is not set");
    return nullptr;
  }
  ObjectPool& pool = engine().subsystem<ObjectPool>();
  auto* text = pool.spawn<UI_ParticleSystem>(PoolTemplate(textParticleSystemPrefab), &can->node(), false);
  if (!text) return nullptr;
  pool.despawn(text->node(), p.Duration);
  text->Init(can);
  return text;
}

void InteractivityManager_UI::PlayCanvas_SpawnSmallText(int preset, Vector3 worldpos, std::string Text,
                                                        float delay) {
  startSequence(Co(preset, worldpos, std::move(Text), delay));
}

Sequence InteractivityManager_UI::Co(int preset, Vector3 worldpos, std::string Text, float delay) {
  co_await TeskUtilities::GetWaitTime(delay);
  // Looked up after the wait, so no reference into AnimationPresets is held while the sequence is
  // suspended and the list could change.
  const AnimationPreset& p = GetPreset(preset);
  if (UI_ParticleSystem* t = spawnText(p)) t->SpawnSmallText(preset, std::move(Text), worldpos, false);
}

void InteractivityManager_UI::PlayCanvas_SpawnPraise(int preset, Vector3 worldpos, std::string Text,
                                                     float delay) {
  startSequence(PraiseCo(preset, worldpos, std::move(Text), delay));
}

Sequence InteractivityManager_UI::PraiseCo(int preset, Vector3 worldpos, std::string Text, float delay) {
  co_await TeskUtilities::GetWaitTime(delay);
  ObjectPool& pool = engine().subsystem<ObjectPool>();
  // The remembered node may since have gone back to the pool and come out again as some other
  // text. Only an unchanged spawn count proves it is still this praise, so a reused instance is
  // left alone.
  if (Node* shown = praise_.get(); shown && pool.isSpawned(*shown) && pool.spawnCount(*shown) == praiseUse_)
    pool.despawn(*shown);
  const AnimationPreset& p = GetPreset(preset);
  UI_ParticleSystem* t = spawnText(p);
  if (!t) co_return;
  praise_ = &t->node();
  praiseUse_ = pool.spawnCount(t->node());
  t->SpawnSmallText(preset, std::move(Text), worldpos, false);
}

void InteractivityManager_UI::PlayCanvas_SpawnBigText(int preset, std::string Text) {
  const AnimationPreset& p = GetPreset(preset);
  // Tested before spawnText, so no instance leaves the pool without a place to show it.
  if (!CanvasTitlePos) {
    Log::warning("InteractivityManager_UI: CanvasTitlePos is not set");
    return;
  }
  if (UI_ParticleSystem* t = spawnText(p))
    t->SpawnSmallText(preset, std::move(Text), CanvasTitlePos->node().position(), true);
}

}  // namespace ra
