/*
 * Keeps a rectangle's position and size in step with its parent's rectangle. The node's local
 * position is the stored value, and the anchored position is derived from it by subtracting a
 * reference point. Sizes are cached and filled on demand. Changes travel down the tree: each child
 * receives its parent's area before and after, moves its node by the shift of its reference point
 * and passes its own change on. Without a node, setters only store values, and onCreate applies a
 * pending position.
 */
#include "platform/ui/UIRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"

namespace ra {

namespace {
Vector2 mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

// The pivot picks a point between the anchors on each axis: anchors 0 and 1 with pivot 0.5, in a
// parent spanning -100 to 100, give 0.
Vector2 UIRect::referencePoint(const Layout& l, UIRectArea parent) {
  return parent.min + mul(parent.size, lerp2(l.anchorMin, l.anchorMax, l.pivot));
}

UIRect* UIRect::parentRect() const {
  if (!hasNode()) return nullptr;
  Node* p = node().parent();
  return p ? p->getComponent<UIRect>() : nullptr;
}

UIRectArea UIRect::parentArea() const {
  UIRect* p = parentRect();
  // With no parent rectangle the area is empty at the origin, so the reference point is zero and
  // an undriven size equals sizeDelta.
  return p ? p->rect() : UIRectArea{};
}

Vector2 UIRect::computeSize(UIRectArea parent) const {
  if (driven_) return drivenSize_;
  // Anchors 0 and 1 under a parent 400 wide with a sizeDelta of -20 give a width of 380.
  return mul(anchorMax_ - anchorMin_, parent.size) + sizeDelta_;
}

void UIRect::syncCache() const {
  if (!hasNode()) {
    size_ = computeSize({});
    return;
  }
  const Node* p = node().parent();
  // Only a different parent is noticed here. A parent that changes size must reach this rectangle
  // through parentChanged or refreshLayout, or the cached size goes stale.
  if (sizeValid_ && p == sizeParent_) return;
  size_ = computeSize(parentArea());
  sizeParent_ = p;
  sizeValid_ = true;
}

UIRectArea UIRect::rect() const {
  syncCache();
  return {Vector2{-pivot_.x * size_.x, -pivot_.y * size_.y}, size_};
}

Vector3 UIRect::anchoredPosition3D() const {
  // A pending position still counts once a node is attached, until onCreate or a setter writes it
  // to the node.
  if (!hasNode() || hasPending_) return pendingAnchored_;
  Vector3 local = node().localPosition();
  Vector2 ref = referencePoint(layout(), parentArea());
  return {local.x - ref.x, local.y - ref.y, local.z};
}

void UIRect::setAnchoredPosition3D(Vector3 v) {
  if (!hasNode()) {
    pendingAnchored_ = v;
    hasPending_ = true;
    return;
  }
  hasPending_ = false;
  Vector2 ref = referencePoint(layout(), parentArea());
  node().setLocalPosition({ref.x + v.x, ref.y + v.y, v.z});
}

void UIRect::setAnchoredPosition(Vector2 v) { setAnchoredPosition3D({v, anchoredPosition3D().z}); }

void UIRect::onCreate() {
  sizeValid_ = false;
  if (hasPending_) setAnchoredPosition3D(pendingAnchored_);
}

void UIRect::changeLayout(const Layout& next) {
  if (!hasNode()) {
    anchorMin_ = next.anchorMin;
    anchorMax_ = next.anchorMax;
    pivot_ = next.pivot;
    sizeDelta_ = next.sizeDelta;
    return;
  }
  // Read both before the fields change: the anchored position depends on the old anchors and
  // pivot, and the children need the old area to shift from.
  Vector3 anchored = anchoredPosition3D();
  UIRectArea before = rect();
  anchorMin_ = next.anchorMin;
  anchorMax_ = next.anchorMax;
  pivot_ = next.pivot;
  sizeDelta_ = next.sizeDelta;
  // Must come before relayoutChildren, whose call to rect() would otherwise use the old size.
  sizeValid_ = false;
  setAnchoredPosition3D(anchored);
  relayoutChildren(before);
}

void UIRect::relayoutChildren(UIRectArea before) {
  UIRectArea now = rect();
  // The comparison includes min, so a pivot change that leaves the size alone still moves the
  // children.
  if (now == before) return;
  Node& n = node();
  for (int i = 0; i < n.childCount(); ++i)
    if (UIRect* c = n.child(i)->getComponent<UIRect>()) c->parentChanged(before, now);
}

void UIRect::parentChanged(UIRectArea parentBefore, UIRectArea parentNow) {
  UIRectArea before = rect();
  Vector2 oldRef = referencePoint(layout(), parentBefore);
  Vector2 newRef = referencePoint(layout(), parentNow);
  Vector3 local = node().localPosition();
  // A child anchored at the right edge of a parent growing from -100..100 to -150..150 has its
  // reference point go from 100 to 150, so its node moves by 50.
  node().setLocalPosition({local.x + newRef.x - oldRef.x, local.y + newRef.y - oldRef.y, local.z});
  // The new size has to be cached before the recursion, because relayoutChildren reads it through
  // rect().
  size_ = computeSize(parentNow);
  sizeParent_ = node().parent();
  sizeValid_ = true;
  relayoutChildren(before);
}

void UIRect::refreshLayout() {
  if (!hasNode()) return;
  // Children were laid out against the cached size; without one there is nothing to shift from.
  bool hadSize = sizeValid_;
  UIRectArea before{Vector2{-pivot_.x * size_.x, -pivot_.y * size_.y}, size_};
  sizeValid_ = false;
  UIRectArea now = rect();
  Node& n = node();
  for (int i = 0; i < n.childCount(); ++i)
    if (UIRect* c = n.child(i)->getComponent<UIRect>()) {
      // With no change to pass on, children are still refreshed, so that stale sizes further down
      // are recomputed.
      if (!hadSize || now == before)
        c->refreshLayout();
      else
        c->parentChanged(before, now);
    }
}

void UIRect::setDrivenSize(Vector2 size) {
  if (!hasNode()) {
    driven_ = true;
    drivenSize_ = size;
    return;
  }
  UIRectArea before = rect();
  driven_ = true;
  drivenSize_ = size;
  sizeValid_ = false;
  relayoutChildren(before);
}

void UIRect::setAnchorMin(Vector2 v) { changeLayout({v, anchorMax_, pivot_, sizeDelta_}); }
void UIRect::setAnchorMax(Vector2 v) { changeLayout({anchorMin_, v, pivot_, sizeDelta_}); }
void UIRect::setPivot(Vector2 v) { changeLayout({anchorMin_, anchorMax_, v, sizeDelta_}); }
void UIRect::setSizeDelta(Vector2 v) { changeLayout({anchorMin_, anchorMax_, pivot_, v}); }

void UIRect::setSize(Vector2 size) {
  Vector2 parent = parentArea().size;
  // Solves computeSize for sizeDelta: width 300 with anchors spanning half of a 400 wide parent
  // needs 300 - 200 = 100.
  setSizeDelta(size - mul(anchorMax_ - anchorMin_, parent));
}

std::array<Vector3, 4> UIRect::worldCorners() const {
  UIRectArea r = rect();
  Vector2 mx = r.max();
  std::array<Vector3, 4> c{Vector3{r.min.x, r.min.y, 0}, Vector3{mx.x, r.min.y, 0}, Vector3{mx.x, mx.y, 0},
                           Vector3{r.min.x, mx.y, 0}};
  if (!hasNode()) return c;
  for (Vector3& p : c) p = node().transformPoint(p);
  return c;
}

UIRectArea UIRect::screenRect() const {
  auto c = worldCorners();
  // Rotation can make any corner the outermost one, so the bounds are taken over all four.
  Vector2 lo{c[0].x, c[0].y}, hi = lo;
  for (const Vector3& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo, hi - lo};
}

}  // namespace ra
