// What the four pooled particle feedbacks share: where an effect appears and what it is parented
// to (PoolPFXPlacement), and which palette index recolours it (PalettePick). Both are mixed into
// the feedback classes, so each class answers for its own fields.
#pragma once
#include "effects/ColorsManager.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class Node;

/// Where a pooled effect appears (the base position before Offset is added).
enum class PoolPositionModes { FeedbackPosition = 0, Transform = 1, WorldPosition = 2, Script = 3 };

class PoolPFXPlacement {
 public:
  using PositionModes = PoolPositionModes;
  virtual ~PoolPFXPlacement() = default;

  PositionModes PositionMode = PositionModes::Script;
  /// Position and parent in Transform mode.
  Ref<Node> InstantiatedPosition;
  /// Position in WorldPosition mode (world units).
  Vector3 TargetWorldPosition;
  /// Added to the spawn position in every mode.
  Vector3 Offset;
  /// Parent the instance in the FeedbackPosition and Transform modes.
  bool SetParent = false;

  /// Parents (when asked) and then places the spawned node at GetPosition(FeedbackPos).
  virtual void PositionParticleSystem(Node& system, Vector3 FeedbackPos);
  /// The mode's base position plus Offset; position is where the player was played.
  virtual Vector3 GetPosition(Vector3 position);

 protected:
  /// The node the feedback stands for: the owning player's for a hosted feedback, the feedback
  /// component's own for a legacy one (null before a hosted feedback is initialised).
  virtual Node* feedbackNode() const = 0;
};

class PalettePick {
 public:
  /// The palette; set to ColorsManager::cm at the first spawn when empty.
  Ref<ColorsManager> colorsManager;
  ColorsManager::Methods Method = ColorsManager::Methods::Sequential;
  /// Random mode: never repeat the last index.
  bool AlwaysNewMaterial = false;
  /// A fixed index was set with SetCustomColor.
  bool customColorSet = false;
  /// The palette index used last; every draw writes it.
  int CurrentIndex = 0;
  /// The fixed index used while customColorSet.
  int ColorToSet = 0;

  /// The index for the next spawn (colorsManager must be resolved).
  int GetValidColor();
  /// Fixes the colour to index Color when the palette has it; otherwise logs and keeps the choice.
  void SetCustomColor(int Color);
  /// Fixes the colour to an index drawn after _currentIndex with the given rules; CurrentIndex
  /// stays as it is.
  void SetCustomColor(ColorsManager::Methods method, int _currentIndex, bool alwaysNew, bool LoopSequence);
  /// Resolves colorsManager from ColorsManager::cm when it is empty; false when there is none.
  bool resolveManager();
};

}  // namespace ra
