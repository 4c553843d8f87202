// Graphic raycasters: make the graphics of their canvas hittable by the UI event system. A canvas
// without a raycaster is drawn but never hit.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"

namespace ra {

class Canvas;

class GraphicRaycaster : public Component {
 public:
  /// The canvas this raycaster serves (the canvas on its node or above).
  Canvas* canvas() const;
  /// Appends every raycast-target graphic of this raycaster's canvas under the screen point
  /// (pixels); the event system orders the results.
  void raycast(const PointerEventData& data, std::vector<RaycastResult>& out) const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace ra
