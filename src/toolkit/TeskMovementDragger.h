// A prototyping mover: the primary pointer pressed on the node's collider drags the node, keeping
// the grab offset and the node's depth from the camera; with ZAxis the node slides on the ground
// plane at height 0 instead.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace ra {

class TeskMovementDragger : public Component {
 public:
  /// Drag on the ground plane: height forced to 0, only x and z follow the pointer.
  bool ZAxis = false;
  /// The node's screen position when the drag began (z: depth from the main camera).
  Vector3 screenPoint;
  /// Node position minus the pointer's world point when the drag began.
  Vector3 offset;

  /// The pointer went down on this node's collider.
  void OnMouseDown();
  /// One frame of a drag that began on this node.
  void OnMouseDrag();

  void onFrame() override;

 private:
  /// The pointer's world point at the grab depth.
  bool pointerWorld(Vector3& out) const;
  bool pressedOnMe() const;
  bool dragging_ = false;
};

}  // namespace ra
