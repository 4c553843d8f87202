// Graphics: what a canvas draws and what the UI raycast can hit. A graphic is hit when the point
// falls inside its node's UI rectangle, it is a raycast target and its node is active; colour and
// alpha never make it unhittable.
#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace ra {

class Canvas;
class UIRect;
class UISystem;

class Graphic : public Component {
 public:
  /// Tint and alpha, linear RGBA.
  Color color = Color::white();
  /// Whether UI raycasts can hit this graphic.
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  /// The UI rectangle on this node (null when there is none, as for a world text).
  UIRect* rectangle() const;
  /// The canvas this graphic draws on (nearest canvas on the node or above); null in world space.
  Canvas* canvas() const;
  /// True when the screen point (pixels) lies inside the rectangle of this graphic as drawn on a
  /// screen canvas; outLocal receives the point in the rectangle's local space.
  bool containsScreenPoint(Vector2 screen, Vector2* outLocal = nullptr) const;

  void onEnable() override;
  void onDisable() override;

 private:
  mutable Canvas* canvas_ = nullptr;
  mutable uint32_t canvasPose_ = ~0u;
  mutable bool canvasKnown_ = false;
};

}  // namespace ra
