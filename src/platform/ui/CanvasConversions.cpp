#include "platform/ui/CanvasConversions.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace ra {

bool screenPointToLocalPointInRectangle(const UIRect& rect, Vector2 screen, Vector2& out) {
  if (!rect.hasNode()) return false;
  const Node& n = rect.node();
  // A screen canvas's world space is pixels: the pointer is the line (x, y, any z). Meet it with
  // the rectangle's plane, which a 3D tilt may have turned.
  Vector3 c = n.position();
  Vector3 normal = n.rotation() * Vector3::forward();
  if (std::fabs(normal.z) < 1e-6f) return false;
  float z = c.z - (normal.x * (screen.x - c.x) + normal.y * (screen.y - c.y)) / normal.z;
  Vector3 local = n.inverseTransformPoint({screen.x, screen.y, z});
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  out = {local.x, local.y};
  return true;
}

Vector2 canvasSize(const Canvas& canvas) { return canvas.size(); }

Vector3 viewportToCanvasPosition(const Canvas& canvas, Vector3 v) {
  Vector2 s = canvasSize(canvas);
  return {(v.x - 0.5f) * s.x, (v.y - 0.5f) * s.y, 0};
}

Vector3 screenToCanvasPosition(const Canvas& canvas, Vector3 screen, Vector2 screenSize) {
  if (screenSize.x <= 0 || screenSize.y <= 0) return {};
  return viewportToCanvasPosition(canvas, {screen.x / screenSize.x, screen.y / screenSize.y, 0});
}

Vector2 worldPositionOfCanvasElement(const UIRect& element) {
  // The element's world position read as a screen point lies on the element's own plane already,
  // so the mapping onto that plane is the identity for a screen canvas.
  if (!element.hasNode()) return {};
  return element.node().position().xy();
}

}  // namespace ra
