/*
 * Works out where a spawned effect goes and which palette index colours it. Placement parents the
 * node first if asked, then sets its position from the mode's base plus Offset. The colour side
 * either draws the next index from the palette, advancing CurrentIndex, or returns an index fixed
 * earlier through SetCustomColor.
 */
#include "effects/PoolPFXShared.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace ra {

namespace {
// Gives 0 without a palette, so the range checks below then reject every index.
int paletteColorCount() {
  ColorsManager* cm = ColorsManager::cm.get();
  return cm ? int(cm->ColorsList.size()) : 0;
}
}  // namespace

void PoolPFXPlacement::PositionParticleSystem(Node& system, Vector3 FeedbackPos) {
  // The WorldPosition and Script modes leave the parent as it is, even with SetParent on.
  if (SetParent) {
    if (PositionMode == PositionModes::FeedbackPosition) {
      if (Node* n = feedbackNode()) system.setParent(n, true);
    } else if (PositionMode == PositionModes::Transform) {
      if (Node* n = InstantiatedPosition.get())
        system.setParent(n, true);
      else
        Log::log("Set Parent Transform in Inspector");
    }
  }
  // After parenting: the parent only decides what the effect moves with from now on.
  system.setPosition(GetPosition(FeedbackPos));
}

Vector3 PoolPFXPlacement::GetPosition(Vector3 position) {
  // The passed position stands in when the mode's node is missing. A feedback node at (2, 0, 0)
  // with Offset (0, 1, 0) gives (2, 1, 0).
  Vector3 base = position;
  switch (PositionMode) {
    case PositionModes::FeedbackPosition:
      if (Node* n = feedbackNode()) base = n->position();
      break;
    case PositionModes::Transform:
      if (Node* n = InstantiatedPosition.get()) base = n->position();
      break;
    case PositionModes::WorldPosition:
      base = TargetWorldPosition;
      break;
    case PositionModes::Script:
      break;
  }
  return base + Offset;
}

bool PalettePick::resolveManager() {
  if (!colorsManager) colorsManager = ColorsManager::cm.get();
  return static_cast<bool>(colorsManager);
}

int PalettePick::GetValidColor() {
  ColorsManager& m = *colorsManager;
  if (!customColorSet) return m.GetNextColor(Method, CurrentIndex, CurrentIndex, AlwaysNewMaterial, true);
  if (ColorToSet >= 0 && ColorToSet < paletteColorCount()) return ColorToSet;
  Log::log("Color to set does not exist in color manager");
  // A fixed index the palette lacks falls back to a random draw on each call, while ColorToSet
  // keeps its value.
  return m.GetNextColor(ColorsManager::Methods::Random, CurrentIndex, CurrentIndex, false, true);
}

void PalettePick::SetCustomColor(int Color) {
  if (Color < 0 || Color >= paletteColorCount()) {
    Log::log("Set color does not exist in color manager");
    return;
  }
  customColorSet = true;
  ColorToSet = Color;
}

void PalettePick::SetCustomColor(ColorsManager::Methods method, int _currentIndex, bool alwaysNew,
                                 bool LoopSequence) {
  if (!resolveManager()) {
    Log::warning("SetCustomColor: no colour manager in the scene; the colour choice stays");
    return;
  }
  // Takes the index that GetNextColor writes back, which keeps CurrentIndex out of this draw.
  int scratch = _currentIndex;
  ColorToSet = colorsManager->GetNextColor(method, _currentIndex, scratch, alwaysNew, LoopSequence);
  customColorSet = true;
}

}  // namespace ra
