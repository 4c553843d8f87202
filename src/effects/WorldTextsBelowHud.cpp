#include "effects/WorldTextsBelowHud.h"

#include <algorithm>

#include "debug/TeskUtilities.h"
#include "effects/UI_ParticleSystem.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/pool/PooledInstance.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace ra {

namespace {

/// The outline around a text, as a share of its size (as the renderer draws it).
constexpr float kOutlineShare = 0.06f;

/// A floating canvas text (a UI_ParticleSystem's): one of the texts kept clear of the HUD.
bool floating(const Node& n) {
  for (const Node* p = &n; p; p = p->parent())
    if (p->getComponent<UI_ParticleSystem>()) return true;
  return false;
}

/// Pooled things come and go over the screen (flying coins, texts): never part of the HUD.
bool transient(const Node& n) {
  for (const Node* p = &n; p; p = p->parent())
    if (p->getComponent<PooledInstance>() || p->getComponent<UI_ParticleSystem>()) return true;
  return false;
}

/// On a rectangle pinned to the top edge of its canvas (itself or one of its parents).
bool anchoredToTheTop(const Node& n, const Node& canvas) {
  for (const Node* p = &n; p && p != &canvas; p = p->parent())
    if (const UIRect* r = p->getComponent<UIRect>(); r && r->anchorMin().y >= 1 && r->anchorMax().y >= 1) return true;
  return false;
}

bool shows(const Graphic& g) {
  if (!g.isActiveAndEnabled() || g.color.a <= 0 || !g.rectangle()) return false;
  if (auto* t = dynamic_cast<const TextElement*>(&g)) return !t->text.empty();
  return dynamic_cast<const Image*>(&g) != nullptr;
}

/// Lowest and highest screen y of a graphic's rectangle (pixels: screen canvases are laid out so).
std::pair<float, float> verticalExtent(const Graphic& g) {
  const UIRectArea a = g.rectangle()->rect();
  const float y0 = g.node().transformPoint({a.min.x, a.min.y, 0}).y;
  const float y1 = g.node().transformPoint({a.max().x, a.max().y, 0}).y;
  return {std::min(y0, y1), std::max(y0, y1)};
}

/// Height above its node of a world text's top (its first line's ascent and its outline), in the
/// text's own units.
float worldTextTop(const TextElement& t) {
  const std::vector<TextLine> lines = t.layoutLines(UIRectArea{});
  if (lines.empty()) return 0;
  const float ascent = t.font ? t.font->ascent : FontAsset{}.ascent;
  return lines.front().origin.y + (ascent + kOutlineShare) * t.fontSize;
}

}  // namespace

float WorldTextsBelowHud::hudBottom(float screenHeight) const {
  float bottom = screenHeight;
  for (Canvas* c : engine().findAll<Canvas>()) {
    if (!c->isRootCanvas() || c->renderMode == Canvas::RenderMode::World) continue;
    for (Graphic* g : c->node().getComponentsInChildren<Graphic>()) {
      if (!shows(*g) || transient(g->node()) || !anchoredToTheTop(g->node(), c->node())) continue;
      const auto [low, high] = verticalExtent(*g);
      if (high > low) bottom = std::min(bottom, low);
    }
  }
  return bottom;
}

void WorldTextsBelowHud::onAfterFrame() {
  Camera* cam = TeskUtilities::MainCamera();
  if (!cam) return;
  const float height = float(cam->pixelHeight());
  const float bottom = hudBottom(height);
  if (bottom >= height) return;
  keepBelow(*cam, bottom - Margin);
}

void WorldTextsBelowHud::keepBelow(Camera& cam, float limit) const {
  for (TextElement* t : engine().findAll<TextElement>()) {
    if (t->text.empty() || t->color.a <= 0) continue;
    Node& n = t->node();
    if (t->worldSpace()) {
      const Vector3 top = n.transformPoint({0, worldTextTop(*t), 0});
      const Vector3 s = cam.worldToScreenPoint(top);
      if (s.z <= 0 || s.y <= limit) continue;
      n.setPosition(n.position() + (cam.screenToWorldPoint({s.x, limit, s.z}) - top));
    } else if (t->rectangle() && floating(n)) {
      const float over = verticalExtent(*t).second - limit;
      if (over > 0) n.setPosition(n.position() - Vector3{0, over, 0});
    }
  }
}

}  // namespace ra
