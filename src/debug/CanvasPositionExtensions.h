// Conversions from world, screen and viewport positions to positions on a UI canvas, relative to
// its centre and in canvas units: what an element anchored at the canvas centre takes as its
// anchored position.
#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class Camera;
class Canvas;
class UIRect;

class CanvasPositionExtensions {
 public:
  CanvasPositionExtensions() = delete;

  /// World point through camera (the engine's main camera when none or destroyed) onto the
  /// canvas; the canvas centre when there is no camera at all.
  static Vector3 WorldToCanvasPosition(const Canvas& canvas, Vector3 worldPosition,
                                       const Ref<Camera>& camera = {});
  /// Screen pixels (origin bottom left) onto the canvas.
  static Vector3 ScreenToCanvasPosition(const Canvas& canvas, Vector3 screenPosition);
  /// Viewport (0..1 across the screen) onto the canvas; the screen centre is (0, 0, 0).
  static Vector3 ViewportToCanvasPosition(const Canvas& canvas, Vector3 viewportPosition);
  /// Screen pixels to a local point of CanvasRect (no camera: a canvas drawn over the screen);
  /// (0, 0) when the point cannot be mapped.
  static Vector2 ScreenToCanvasPosition(const UIRect& CanvasRect, Vector3 MousePos);
};

}  // namespace ra
