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

/// A text's glyphs (its lines and their outline): in its own units around its node or inside its
/// rectangle, or on the screen in pixels from the bottom left.
struct Glyphs {
  float left = 0, right = 0, bottom = 0, top = 0;
  bool empty() const { return right <= left; }
};

Glyphs localGlyphs(const TextElement& t) {
  const UIRectArea area = t.worldSpace() ? UIRectArea{} : t.rectangle()->rect();
  const std::vector<TextLine> lines = t.layoutLines(area);
  Glyphs g;
  if (lines.empty()) return g;
  const FontAsset& f = t.font ? *t.font : FontAsset{};
  const float ring = kOutlineShare * t.fontSize;
  g = {1e30f, -1e30f, lines.back().origin.y - (f.lineHeight - f.ascent) * t.fontSize - ring,
       lines.front().origin.y + f.ascent * t.fontSize + ring};
  for (const TextLine& line : lines) {
    g.left = std::min(g.left, line.origin.x - ring);
    g.right = std::max(g.right, line.origin.x + line.width + ring);
  }
  return g;
}

/// The glyphs on the screen; empty when the text is behind the camera.
Glyphs screenGlyphs(const TextElement& t, const Camera& cam) {
  const Glyphs l = localGlyphs(t);
  if (l.empty()) return {};
  Vector3 a = t.node().transformPoint({l.left, l.bottom, 0});
  Vector3 b = t.node().transformPoint({l.right, l.top, 0});
  if (t.worldSpace()) {
    a = cam.worldToScreenPoint(a);
    b = cam.worldToScreenPoint(b);
    if (a.z <= 0 || b.z <= 0) return {};
  }
  return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

/// Moves a text down until its glyphs' top is at screen height `top` (pixels).
void putTopAt(TextElement& t, const Camera& cam, float top) {
  Node& n = t.node();
  const Vector3 at = n.transformPoint({0, localGlyphs(t).top, 0});
  if (!t.worldSpace()) {
    n.setPosition(n.position() - Vector3{0, at.y - top, 0});
    return;
  }
  const Vector3 s = cam.worldToScreenPoint(at);
  n.setPosition(n.position() + (cam.screenToWorldPoint({s.x, top, s.z}) - at));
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
  place(*cam, bottom < height ? bottom - Margin : 1e30f);
}

void WorldTextsBelowHud::place(Camera& cam, float limit) const {
  std::vector<TextElement*> world;
  std::vector<Glyphs> praise;
  for (TextElement* t : engine().findAll<TextElement>()) {
    if (t->text.empty() || t->color.a <= 0) continue;
    if (t->worldSpace()) {
      world.push_back(t);
    } else if (t->rectangle() && floating(t->node())) {
      Glyphs g = screenGlyphs(*t, cam);
      if (g.empty()) continue;
      if (g.top > limit) {
        putTopAt(*t, cam, limit);
        g = screenGlyphs(*t, cam);
      }
      praise.push_back(g);
    }
  }
  // Top down by where their own motion put them: each is held under the praise and the world
  // texts above it that it would rise into, as under the HUD.
  std::vector<std::pair<TextElement*, Glyphs>> order;
  for (TextElement* t : world)
    if (const Glyphs g = screenGlyphs(*t, cam); !g.empty()) order.emplace_back(t, g);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.second.bottom + a.second.top > b.second.bottom + b.second.top;
  });
  std::vector<Glyphs> above = praise;
  for (auto& [t, g] : order) {
    float ceiling = limit;
    for (const Glyphs& p : above)
      if (g.left < p.right && p.left < g.right && g.bottom + g.top <= p.bottom + p.top)
        ceiling = std::min(ceiling, p.bottom - Margin);
    if (g.top > ceiling) {
      putTopAt(*t, cam, ceiling);
      g = screenGlyphs(*t, cam);
    }
    above.push_back(g);
  }
}

}  // namespace ra
