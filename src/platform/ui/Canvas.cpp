/*
 * Fits a root screen canvas to the screen and finds the canvas that a node sits under. Enabling
 * registers the canvas with the UISystem, and disabling removes it. fitScreen derives one scale
 * factor, then sets the node's transform and the driven size from it; nested and world canvases
 * are left alone.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/UISystem.h"

namespace ra {

Canvas* Canvas::of(const Node& node) {
  for (const Node* n = &node; n; n = n->parent())
    if (Canvas* c = n->getComponent<Canvas>()) return c;
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  Node* p = hasNode() ? node().parent() : nullptr;
  return !p || !of(*p);
}

void Canvas::fitScreen(Vector2 screen, Vector2 projectReference, float projectMatch) {
  if (renderMode == RenderMode::World || !isRootCanvas()) return;
  Vector2 ref =
      referenceResolution.x > 0 && referenceResolution.y > 0 ? referenceResolution : projectReference;
  float match = clamp01(matchWidthOrHeight >= 0 ? matchWidthOrHeight : projectMatch);
  float s = 1;
  if (screen.x > 0 && screen.y > 0 && ref.x > 0 && ref.y > 0) {
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for 0.5.
    float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
    // For a 1920x1080 reference on a 3840x1080 screen the logs are 1 and 0: match 0.5 gives about
    // 1.41, Expand gives 1.
    s = screenMatchMode == ScreenMatchMode::Expand ? std::exp2(std::min(lw, lh)) : std::exp2(lw + (lh - lw) * match);
  }
  scaleFactor_ = s;
  Node& n = node();
  Vector2 p = pivot();
  n.setPosition({screen.x * p.x, screen.y * p.y, 0});
  n.setRotation(Quaternion::identity());
  Node* parent = n.parent();
  Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
  // Dividing by the parent's world scale cancels it; a zero parent axis takes s undivided.
  n.setLocalScale({ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, ps.z != 0 ? s / ps.z : s});
  setDrivenSize({screen.x / s, screen.y / s});
}

void Canvas::onEnable() { engine().subsystem<UISystem>().addCanvas(*this); }

void Canvas::onDisable() {
  if (auto* ui = engine().findSubsystem<UISystem>()) ui->removeCanvas(*this);
}

}  // namespace ra
