// The rope arm's grabber: finds the grabbable under the pointer, remembers where under the finger
// it was caught (offset and depth in front of the main camera), moves it with the pointer and lets
// it go. The rope hand controller decides when each of these happens.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/data/LayerMask.h"
#include "platform/physics/PhysicsSettings.h"

namespace ra {

class Draggable;

class PlayerDragger : public Component {
 public:
  /// The object found by the last successful detection, moved by DragObject; may be none.
  Ref<Draggable> CurrentDetectedObject;
  /// The found object's screen point at detection: x, y in pixels, z = depth in front of the
  /// main camera in world units.
  Vector3 screenPoint;
  /// World offset from the pointer's world point (at depth screenPoint.z) to the object, taken at
  /// detection.
  Vector3 CurrentOffset;
  /// Layers of the solids (static or kinematic, non-trigger colliders: walls, platforms, the
  /// ground) a held object cannot be moved through; every layer unless the scene narrows it.
  LayerMask solidLayers{kAllLayers};

  /// Keeps the held object within `radius` (world units) of `center` (the arm's reach); a radius
  /// of 0 or less lifts the limit.
  void setReach(Vector3 center, float radius) {
    reachCenter_ = center;
    reachRadius_ = radius;
  }

  /// Casts the pointer ray from the main camera; on a hit on a node with a Draggable selects it
  /// and returns it, else returns null and keeps the previous selection. Logs "detecting".
  Draggable* DetectObject();
  /// Moves the selected object's node toward the pointer with its grab offset (a direct transform
  /// write; rotation untouched), within the reach and swept against the solid layers so that it
  /// stops at walls; a held enemy's ragdoll moves with it. Nothing selected: nothing happens.
  void DragObject();
  /// Frees a held selection, clears it and logs "reset drag".
  void ResetSelectedObject();

 private:
  /// World point under the pointer at the given camera depth; false without a main camera.
  bool pointerWorldPoint(float depth, Vector3& out) const;

  Vector3 reachCenter_;
  float reachRadius_ = 0;
};

}  // namespace ra
