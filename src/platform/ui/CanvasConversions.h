// Conversions between screen, viewport and canvas positions for screen canvases (no camera: the
// canvas is drawn over the screen, its world space is screen pixels).
#pragma once
#include "platform/core/Vector.h"

namespace ra {

class Canvas;
class UIRect;

/// Screen point (pixels) to a point in rect's local space (pivot at the origin, canvas units).
/// False, with out untouched, when the rectangle's plane is edge-on to the screen.
bool screenPointToLocalPointInRectangle(const UIRect& rect, Vector2 screen, Vector2& out);
/// Viewport position (0..1 across the screen) to a position relative to the canvas centre in
/// canvas units; z is 0.
Vector3 viewportToCanvasPosition(const Canvas& canvas, Vector3 viewport);
/// Screen position (pixels) to a position relative to the canvas centre; z is 0.
Vector3 screenToCanvasPosition(const Canvas& canvas, Vector3 screen, Vector2 screenSize);
/// The canvas's size in canvas units (its own UI rectangle).
Vector2 canvasSize(const Canvas& canvas);
/// World x and y of an element on a screen canvas: its world position read as a screen point
/// and mapped onto the element's own plane, which for a screen canvas is the same point.
Vector2 worldPositionOfCanvasElement(const UIRect& element);

}  // namespace ra
