// The data of one pointer event as the UI event system hands it to wired UI events, and the UI
// raycast's hit records. Event data is valid during the call it is passed to; copy what you keep.
#pragma once
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class Graphic;
class GraphicRaycaster;

/// One graphic under a screen point.
struct RaycastResult {
  /// The node of the graphic that was hit.
  Ref<Node> node;
  Ref<Graphic> graphic;
  Ref<GraphicRaycaster> module;
  /// The hit point in world space (screen pixels for a screen canvas).
  Vector3 worldPosition;
  Vector2 screenPosition;
  /// Sort order of the graphic's canvas.
  int sortOrder = 0;
  /// Drawing position on the canvas: later-drawn graphics have higher depths and lie in front.
  int depth = 0;
  bool isValid() const { return node.get() != nullptr; }
};

struct PointerEventData {
  /// Current pointer position, screen pixels, origin bottom-left.
  Vector2 position;
  /// Where the pointer went down.
  Vector2 pressPosition;
  /// The node that received the press (the handler found above the front-most hit), if any.
  Ref<Node> pointerPress;
  /// The front-most hit under the pointer for this event.
  RaycastResult pointerCurrentRaycast;
  /// The event system's selected node when the event was sent.
  Ref<Node> selectedObject;
  /// Pointer button: 0 is the primary pointer.
  int button = 0;
};

}  // namespace ra
