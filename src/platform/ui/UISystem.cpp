/*
 * Holds the registered canvases, graphics and raycasters, fits root screen canvases to the screen
 * and turns pointer input into presses and clicks. raycastAll collects the hits under a point and
 * orders them front to back; pressHandler then climbs from the front hit to the nearest node that
 * takes presses. processPointer remembers that node from down to up, and a click needs both to
 * resolve to the same one. The lists hold plain pointers, so a component has to be removed before
 * it is destroyed.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UIPointerEvents.h"

namespace ra {

namespace {
// Sibling indices from the top of the hierarchy down to n: comparing two of these
// lexicographically gives the drawing order (a parent before its children, earlier siblings'
// subtrees before later ones).
std::vector<int> drawPath(const Node& n) {
  std::vector<int> path;
  for (const Node* p = &n; p; p = p->parent()) path.push_back(p->siblingIndex());
  // The climb collects indices from the node upwards; the root's index has to come first for the
  // comparison.
  std::reverse(path.begin(), path.end());
  return path;
}

template <class T>
void removeOne(std::vector<T*>& v, T* item) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it != v.end()) v.erase(it);
}

bool handles(const Node& n) {
  // A button that is inactive or not interactable does not count, but active pointer events on the
  // same node still make it a handler.
  if (auto* b = n.getComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) return true;
  auto* e = n.getComponent<UIPointerEvents>();
  return e && e->isActiveAndEnabled();
}
}  // namespace

UISystem::UISystem(Engine& engine) : engine_(engine) {}

void UISystem::setScreenSize(int width, int height) {
  // A reported size of 0 x 0 becomes 1 x 1, so canvases are not fitted to an empty screen.
  Vector2 s{float(std::max(width, 1)), float(std::max(height, 1))};
  if (s == screen_) return;
  screen_ = s;
  relayout();
}

void UISystem::setSettings(const UISettings& settings) {
  settings_ = settings;
  relayout();
}

void UISystem::relayout() {
  for (Canvas* c : canvases_) fit(*c);
}

void UISystem::fit(Canvas& c) const {
  if (c.renderMode == Canvas::RenderMode::World || !c.isRootCanvas()) return;
  c.fitScreen(screen_, settings_.referenceResolution, settings_.matchWidthOrHeight);
}

void UISystem::addCanvas(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
  // A canvas added after the last size change missed that relayout, so it is fitted on arrival.
  fit(c);
}
void UISystem::removeCanvas(Canvas& c) { removeOne(canvases_, &c); }
void UISystem::addGraphic(Graphic& g) {
  if (std::find(graphics_.begin(), graphics_.end(), &g) == graphics_.end()) graphics_.push_back(&g);
}
void UISystem::removeGraphic(Graphic& g) { removeOne(graphics_, &g); }
void UISystem::addRaycaster(GraphicRaycaster& r) {
  if (std::find(raycasters_.begin(), raycasters_.end(), &r) == raycasters_.end()) raycasters_.push_back(&r);
}
void UISystem::removeRaycaster(GraphicRaycaster& r) { removeOne(raycasters_, &r); }

void UISystem::sceneUnloading() {
  // With the press dropped, a release after the unload finds nothing to click.
  pressed_.reset();
  selected_.reset();
}

// The nearest canvas with a raycaster wins; if several raycasters share that canvas, the first
// registered does.
GraphicRaycaster* UISystem::raycasterFor(const Graphic& g) const {
  for (Canvas* c = g.canvas(); c;) {
    for (GraphicRaycaster* r : raycasters_)
      if (r->canvas() == c) return r;
    // Continue from the parent node: Canvas::of looks at the given node too and would return c
    // again, so the loop would not end.
    Node* p = c->node().parent();
    c = p ? Canvas::of(*p) : nullptr;
  }
  return nullptr;
}

void UISystem::raycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
  // Raycasters are few: resolve each one's canvas once instead of once per graphic.
  struct Entry {
    Canvas* canvas;
    GraphicRaycaster* raycaster;
  };
  std::vector<Entry> table;
  table.reserve(raycasters_.size());
  // World canvases stay out of the table, because the hit test treats world space as screen
  // pixels.
  for (GraphicRaycaster* r : raycasters_)
    if (Canvas* c = r->canvas(); c && c->renderMode != Canvas::RenderMode::World) table.push_back({c, r});
  auto lookup = [&](Canvas* c) -> const Entry* {
    for (; c;) {
      for (const Entry& e : table)
        if (e.canvas == c) return &e;
      Node* p = c->node().parent();
      c = p ? Canvas::of(*p) : nullptr;
    }
    return nullptr;
  };
  // Hits the caller already had in results keep their places; only those from this index on are
  // sorted.
  size_t first = results.size();
  for (Graphic* g : graphics_) {
    if (!g->raycastTarget) continue;
    Canvas* c = g->canvas();
    if (!c) continue;
    Vector2 local;
    if (!g->containsScreenPoint(data.position, &local)) continue;
    // Looked up after the hit test, so only graphics under the point pay for the climb.
    const Entry* e = lookup(c);
    if (!e) continue;
    RaycastResult r;
    r.node = &g->node();
    r.graphic = g;
    r.module = e->raycaster;
    r.worldPosition = g->node().transformPoint({local, 0});
    r.screenPosition = data.position;
    r.sortOrder = e->canvas->sortOrder;
    results.push_back(r);
  }
  // A single hit needs no ordering and returns with its depth still 0.
  if (results.size() - first < 2) return;
  struct Keyed {
    RaycastResult r;
    std::vector<int> path;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(results.size() - first);
  // Paths are built once per hit here rather than in every comparison of the sort.
  for (size_t i = first; i < results.size(); ++i) keyed.push_back({results[i], drawPath(*results[i].node)});
  // Higher sort orders come first, then greater paths: {0, 2, 1} precedes its parent {0, 2}, as
  // children draw over parents. Graphics on the same node tie, and the stable sort keeps them in
  // registration order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.r.sortOrder != b.r.sortOrder) return a.r.sortOrder > b.r.sortOrder;
    return a.path > b.path;
  });
  for (size_t i = 0; i < keyed.size(); ++i) {
    results[first + i] = keyed[i].r;
    // Depths count down from the number of new hits, so three hits get 3, 2 and 1 from front to
    // back.
    results[first + i].depth = int(keyed.size() - i);
  }
}

bool UISystem::isPointerOverUi(Vector2 screen) const {
  std::vector<RaycastResult> hits;
  raycastAll(pointerEvent(screen), hits);
  return !hits.empty();
}

Node* UISystem::controlAt(Vector2 screen) const {
  std::vector<RaycastResult> hits;
  raycastAll(pointerEvent(screen), hits);
  return pressHandler(hits.empty() ? nullptr : hits.front().node.get());
}

PointerEventData UISystem::pointerEvent(Vector2 screen) const {
  PointerEventData d;
  d.position = screen;
  d.pressPosition = screen;
  d.selectedObject = selected_;
  return d;
}

// Only the hit and its ancestors are searched, so a graphic lying over an unrelated button blocks
// it.
Node* UISystem::pressHandler(Node* hit) const {
  for (Node* n = hit; n; n = n->parent())
    if (handles(*n)) return n;
  return nullptr;
}

Node* UISystem::clickHandler(Node* hit) const { return pressHandler(hit); }

void UISystem::processPointer(bool wentDown, bool wentUp, Vector2 position) {
  std::vector<RaycastResult> hits;
  if (wentDown) {
    PointerEventData d = pointerEvent(position);
    raycastAll(d, hits);
    if (!hits.empty()) d.pointerCurrentRaycast = hits.front();
    Node* handler = pressHandler(hits.empty() ? nullptr : hits.front().node.get());
    // Assigned even when null, so pressing on empty space clears both the earlier press and the
    // selection.
    pressed_ = handler;
    selected_ = handler;
    d.pointerPress = handler;
    d.selectedObject = selected_;
    // Kept for the release, which may come in a later call and needs the original press position.
    pressData_ = d;
    if (handler)
      if (auto* e = handler->getComponent<UIPointerEvents>()) e->onPointerDown.invoke(d);
  }
  if (wentUp && pressed_) {
    // The member is cleared before any handler runs, so the press is over whatever they do; the
    // local reference carries the node through the rest.
    Ref<Node> pressed = pressed_;
    pressed_.reset();
    // raycastAll appends, so hits left from a press in the same call would stay in front of the
    // new ones.
    hits.clear();
    PointerEventData d = pointerEvent(position);
    d.pressPosition = pressData_.pressPosition;
    d.pointerPress = pressed;
    raycastAll(d, hits);
    if (!hits.empty()) d.pointerCurrentRaycast = hits.front();
    // The up event goes to the pressed node wherever the pointer is now; only the click depends on
    // what lies under it.
    if (auto* e = pressed->getComponent<UIPointerEvents>()) e->onPointerUp.invoke(d);
    // The up handler may have destroyed or hidden the button; the click then does not happen.
    Node* over = clickHandler(hits.empty() ? nullptr : hits.front().node.get());
    if (!pressed || over != pressed.get()) return;
    if (auto* b = pressed->getComponent<Button>()) b->press();
    // Tested again in case press() led to the node being destroyed.
    if (pressed)
      if (auto* e = pressed->getComponent<UIPointerEvents>()) e->onPointerClick.invoke(d);
  }
}

}  // namespace ra
