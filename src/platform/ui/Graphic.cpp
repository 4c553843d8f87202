/*
 * Registers a graphic with the UI system while it is enabled, finds the canvas it draws on and
 * tests screen points against its rectangle.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasConversions.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace ra {

UIRect* Graphic::rectangle() const { return getComponent<UIRect>(); }

Canvas* Graphic::canvas() const {
  // A reparent moves the node's pose version on, which is when the canvas may change.
  uint32_t pose = node().poseVersion();
  // The flag records that a lookup was made, so a null canvas is cached as well and a world-space
  // graphic does not search its ancestors again.
  if (!canvasKnown_ || pose != canvasPose_) {
    canvas_ = Canvas::of(node());
    canvasPose_ = pose;
    canvasKnown_ = true;
  }
  return canvas_;
}

bool Graphic::containsScreenPoint(Vector2 screen, Vector2* outLocal) const {
  UIRect* r = rectangle();
  if (!r) return false;
  Vector2 local;
  if (!screenPointToLocalPointInRectangle(*r, screen, local)) return false;
  // Written before the bounds test, so outLocal can change even when the result is false.
  if (outLocal) *outLocal = local;
  return r->rect().contains(local);
}

void Graphic::onEnable() { engine().subsystem<UISystem>().addGraphic(*this); }

void Graphic::onDisable() {
  canvasKnown_ = false;
  if (auto* ui = engine().findSubsystem<UISystem>()) ui->removeGraphic(*this);
}

}  // namespace ra
