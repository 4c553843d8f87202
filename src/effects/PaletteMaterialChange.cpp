/*
 * Picks the next material for a renderer and either swaps it in or blends toward it over several
 * frames. playChange drives this: it refreshes the list from the palette, asks DetermineNextIndex
 * for an index, checks the result, then sets the material or starts TransitionMaterial. The two
 * feedback classes at the end forward their host's initialise, play and stop calls here and supply
 * the clock and the name used in messages. _currentIndex carries the position in the list from one
 * play to the next.
 */
#include "effects/PaletteMaterialChange.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/render/Renderer.h"

namespace ra {

std::string PaletteMaterialChange::prefix() const {
  return "[ColorManager Material Change on " + messageNode() + "] ";
}

void PaletteMaterialChange::initializeChange() {
  // The initial index counts as already used: with InitialIndex 0 and four materials, the first
  // Sequential play shows index 1, and -1 makes it start at 0.
  _currentIndex = InitialIndex;
  if (!colorsManager) colorsManager = ColorsManager::cm.get();
}

// Expects a non-empty list, which playChange checks first. Single falls through to index 0 and
// leaves _currentIndex alone.
int PaletteMaterialChange::DetermineNextIndex() {
  int n = int(Materials.size());
  switch (Method) {
    case Methods::Sequential: {
      int i = _currentIndex + 1;
      // Past the end without looping the renderer stays on the last material.
      if (i >= n) i = Loop ? 0 : n - 1;
      _currentIndex = i;
      return i;
    }
    case Methods::Random: {
      int i = 0;
      // With one material there is no other index to find.
      if (n >= 2 || !AlwaysNewMaterial) {
        // Redrawn until it differs from _currentIndex; the loop can end because AlwaysNewMaterial
        // gets here only with two or more materials.
        i = Random::range(0, n);
        while (AlwaysNewMaterial && i == _currentIndex) i = Random::range(0, n);
      }
      _currentIndex = i;
      return i;
    }
    case Methods::Single:
      break;
  }
  return 0;
}

void PaletteMaterialChange::playChange() {
  if (!customColorSet) {
    // Tried again at each play, for a palette that was not there at initialisation. If there is
    // still none, the list stays as it was.
    if (!colorsManager) colorsManager = ColorsManager::cm.get();
    if (ColorsManager* m = colorsManager.get()) Materials = m->MaterialsList;
  }
  if (Materials.empty()) {
    Log::error(prefix() + "The Materials array is empty.");
    return;
  }
  // The choice is stored before the checks below, so a Sequential play that stops at a null
  // material has still advanced, and the next play tries the one after it.
  int i = DetermineNextIndex();
  // Reached for example in Sequential mode with InitialIndex -3, where the first index is -2.
  if (i < 0 || i >= int(Materials.size())) {
    Log::warning(prefix() + "Material index " + std::to_string(i) + " is outside the list of " +
                 std::to_string(Materials.size()) + "; nothing changes.");
    return;
  }
  const MaterialRef& next = Materials[size_t(i)];
  if (!next) {
    Log::error(prefix() + "Attempting to switch to a null material.");
    return;
  }
  Renderer* r = TargetRenderer.get();
  if (!r) {
    Log::warning(prefix() + "No TargetRenderer; nothing changes.");
    return;
  }
  if (InterpolateTransition)
    _coroutine = startBlend(TransitionMaterial(r->materialInstance(), next));
  else
    r->setMaterial(next);
}

// Both materials are taken by value because the sequence outlives the call, while playChange's
// reference points into a list that the next play may replace.
Sequence PaletteMaterialChange::TransitionMaterial(MaterialRef originalMaterial, MaterialRef newMaterial) {
  _startedAt = float(clock());
  while (clock() - double(_startedAt) < double(TransitionDuration)) {
    // With a duration of 2, half a second in gives p = 0.25. A duration of 0 never enters the
    // loop, so there is no division by zero.
    float p = float(clock() - double(_startedAt)) / TransitionDuration;
    Renderer* r = TargetRenderer.get();
    if (!r) co_return;
    r->material().lerp(*originalMaterial, *newMaterial, TransitionCurve.evaluate(p));
    co_await NextFrame{};
  }
  // The last frame in the loop falls short of p = 1, so this write brings the blend to the curve's
  // end value.
  if (Renderer* r = TargetRenderer.get())
    r->material().lerp(*originalMaterial, *newMaterial, TransitionCurve.evaluate(1));
}

void PaletteMaterialChange::stopChange(bool active) {
  if (!active) return;
  // A blend cut off here does not reach its final write, so the renderer keeps the mix it had.
  _coroutine.stop();
  _coroutine = {};
}

// ---- Legacy ------------------------------------------------------------------------------------

void TeskFeedbackColorManagerMaterialChange::CustomInitialization(Component& owner) {
  LegacyFeedback::CustomInitialization(owner);
  initializeChange();
}

void TeskFeedbackColorManagerMaterialChange::CustomPlayFeedback(Vector3, float) { playChange(); }

void TeskFeedbackColorManagerMaterialChange::CustomStopFeedback(Vector3 position, float feedbacksIntensity) {
  LegacyFeedback::CustomStopFeedback(position, feedbacksIntensity);
  stopChange(Active);
}

// The shared base declares clock() const, and the cast lets it call feedbackTime() on the
// non-const feedback.
double TeskFeedbackColorManagerMaterialChange::clock() const {
  return const_cast<TeskFeedbackColorManagerMaterialChange*>(this)->feedbackTime();
}

std::string TeskFeedbackColorManagerMaterialChange::messageNode() const { return node().name; }

// ---- Player-hosted -----------------------------------------------------------------------------

void PlayerFeedback_TeskColorManager_MatChange::CustomInitialization(FeedbackPlayer& owner) {
  PlayerFeedback::CustomInitialization(owner);
  initializeChange();
}

void PlayerFeedback_TeskColorManager_MatChange::CustomPlayFeedback(Vector3, float) { playChange(); }

void PlayerFeedback_TeskColorManager_MatChange::CustomStopFeedback(Vector3 position,
                                                                   float feedbacksIntensity) {
  PlayerFeedback::CustomStopFeedback(position, feedbacksIntensity);
  stopChange(Active);
}

std::string PlayerFeedback_TeskColorManager_MatChange::messageNode() const {
  return owner() ? owner()->node().name : std::string("(no player)");
}

}  // namespace ra
