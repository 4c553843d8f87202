/*
 * Hit-tests the registered graphics that resolve to this raycaster and appends one unsorted record
 * per hit.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

namespace ra {

Canvas* GraphicRaycaster::canvas() const { return Canvas::of(node()); }

void GraphicRaycaster::raycast(const PointerEventData& data, std::vector<RaycastResult>& out) const {
  const UISystem* ui = engine().findSubsystem<UISystem>();
  if (!ui) return;
  Canvas* c = canvas();
  for (Graphic* g : ui->graphics()) {
    // raycasterFor climbs from the graphic's canvas to outer ones, so a graphic on a nested canvas
    // with no raycaster is served here, while one with a nearer raycaster is left to that one.
    if (!g->raycastTarget || ui->raycasterFor(*g) != this) continue;
    Vector2 local;
    if (!g->containsScreenPoint(data.position, &local)) continue;
    RaycastResult r;
    r.node = &g->node();
    r.graphic = g;
    r.module = const_cast<GraphicRaycaster*>(this);
    r.worldPosition = g->node().transformPoint({local, 0});
    r.screenPosition = data.position;
    r.sortOrder = c ? c->sortOrder : 0;
    out.push_back(r);
  }
}

void GraphicRaycaster::onEnable() { engine().subsystem<UISystem>().addRaycaster(*this); }

void GraphicRaycaster::onDisable() {
  if (auto* ui = engine().findSubsystem<UISystem>()) ui->removeRaycaster(*this);
}

}  // namespace ra
