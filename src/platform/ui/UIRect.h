// UI rectangles: a rectangle placed inside its parent's rectangle by anchors, a pivot, an anchored
// position and a size delta. The node's local transform is the truth for position (so moving the
// node directly and tweening it stay consistent); anchors and size only say how that position and
// the rectangle's size follow the parent when the parent (ultimately the screen) changes size.
#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace ra {

class Node;

/// An axis-aligned rectangle given by its minimum corner and size.
struct UIRectArea {
  Vector2 min;
  Vector2 size;
  constexpr Vector2 max() const { return min + size; }
  constexpr Vector2 center() const { return min + size * 0.5f; }
  constexpr bool contains(Vector2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  constexpr bool operator==(const UIRectArea&) const = default;
};

class UIRect : public Component {
 public:
  // ---- Layout values (canvas units, relative to the parent rectangle) ----
  /// Lower-left anchor as a fraction of the parent rectangle (0..1 each).
  Vector2 anchorMin() const { return anchorMin_; }
  /// Upper-right anchor as a fraction of the parent rectangle (0..1 each).
  Vector2 anchorMax() const { return anchorMax_; }
  /// Pivot as a fraction of this rectangle (0.5, 0.5 is the centre); rotation and scale turn about it.
  Vector2 pivot() const { return pivot_; }
  /// Size beyond the anchors' span, in canvas units; the size itself when both anchors coincide.
  Vector2 sizeDelta() const { return sizeDelta_; }
  /// Pivot position relative to the anchor reference point, in canvas units.
  Vector2 anchoredPosition() const { return anchoredPosition3D().xy(); }
  /// The anchored position with the node's local z.
  Vector3 anchoredPosition3D() const;

  /// Setters keep the anchored position and re-lay-out the child rectangles.
  void setAnchorMin(Vector2 v);
  void setAnchorMax(Vector2 v);
  void setPivot(Vector2 v);
  void setSizeDelta(Vector2 v);
  void setAnchoredPosition(Vector2 v);
  void setAnchoredPosition3D(Vector3 v);
  /// Width and height of the rectangle; changes sizeDelta only.
  void setSize(Vector2 size);

  // ---- Derived geometry ----
  /// The rectangle in this node's local space (the pivot is the origin), canvas units.
  UIRectArea rect() const;
  /// Width and height in canvas units.
  Vector2 size() const { return rect().size; }
  /// World corners, counter-clockwise from the lower left.
  std::array<Vector3, 4> worldCorners() const;
  /// Axis-aligned screen rectangle (pixels, origin bottom-left) covered by this rectangle on an
  /// overlay canvas, whose world space is screen pixels.
  UIRectArea screenRect() const;
  /// The UI rectangle on the parent node, or null.
  UIRect* parentRect() const;

  /// Recomputes the cached size from the parent and shifts the node so the anchored position
  /// holds; children follow. Called when the screen size changes.
  void refreshLayout();

  void onCreate() override;

 protected:
  /// A driven rectangle (a root canvas) takes its size from the screen rather than its parent.
  void setDrivenSize(Vector2 size);

 private:
  struct Layout {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
  };
  Layout layout() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_}; }
  /// Where the pivot sits in the parent's local space for a zero anchored position.
  static Vector2 referencePoint(const Layout& l, UIRectArea parent);
  UIRectArea parentArea() const;
  Vector2 computeSize(UIRectArea parent) const;
  /// Applies a layout change: keeps the anchored position and refreshes the children.
  void changeLayout(const Layout& next);
  /// Children hold their anchored positions while this rectangle goes from before to now.
  void relayoutChildren(UIRectArea before);
  void parentChanged(UIRectArea parentBefore, UIRectArea parentNow);
  void syncCache() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector3 pendingAnchored_;
  bool hasPending_ = false;
  bool driven_ = false;
  Vector2 drivenSize_;
  // Size cached for the parent it was computed under; a reparent invalidates it.
  mutable Vector2 size_;
  mutable const Node* sizeParent_ = nullptr;
  mutable bool sizeValid_ = false;
};

}  // namespace ra
