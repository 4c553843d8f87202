#include "debug/CanvasPositionExtensions.h"

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasConversions.h"
#include "platform/ui/UISystem.h"

namespace ra {

Vector3 CanvasPositionExtensions::WorldToCanvasPosition(const Canvas& canvas, Vector3 worldPosition,
                                                        const Ref<Camera>& camera) {
  // Read the main camera directly: the utility cache may still name a camera of another scene.
  Camera* cam = camera.get();
  if (!cam) cam = Camera::main(canvas.engine());
  if (!cam) return {};
  // Through the screen, not the camera's viewport: a letterboxed camera draws into part of the
  // screen while the canvas covers all of it.
  return ScreenToCanvasPosition(canvas, cam->worldToScreenPoint(worldPosition));
}

Vector3 CanvasPositionExtensions::ScreenToCanvasPosition(const Canvas& canvas, Vector3 screenPosition) {
  return screenToCanvasPosition(canvas, screenPosition, canvas.engine().subsystem<UISystem>().screenSize());
}

Vector3 CanvasPositionExtensions::ViewportToCanvasPosition(const Canvas& canvas, Vector3 viewportPosition) {
  return viewportToCanvasPosition(canvas, viewportPosition);
}

// This overload measures from the given rectangle, not the canvas, and ignores MousePos.z.
Vector2 CanvasPositionExtensions::ScreenToCanvasPosition(const UIRect& CanvasRect, Vector3 MousePos) {
  Vector2 local;
  // Returns a fresh zero on failure, so nothing depends on what the call left in local.
  if (!screenPointToLocalPointInRectangle(CanvasRect, MousePos.xy(), local)) return {};
  return local;
}

}  // namespace ra
