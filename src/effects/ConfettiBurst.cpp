/*
 * Launches the node's child rectangles in onEnable and moves them each frame by simple integration
 * until their lifetime ends. pieces_ is the state between the two: filled at activation and
 * emptied when the burst is over, after which onFrame returns at once.
 */
#include "effects/ConfettiBurst.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/ui/UIRect.h"

namespace ra {

void ConfettiBurst::onEnable() {
  pieces_.clear();
  age_ = 0;
  Random draw{static_cast<uint64_t>(Seed)};
  for (int i = 0; i < node().childCount(); ++i) {
    Node& child = *node().child(i);
    UIRect* rect = child.getComponent<UIRect>();
    if (!rect) continue;
    const float angle = draw.nextRange(-Spread, Spread) * 0.01745329f;
    const float speed = draw.nextRange(Speed.x, Speed.y);
    // Braced values are evaluated left to right, so the seeded draws keep a fixed order; angle 0
    // launches straight up.
    Piece p{rect, {}, {std::sin(angle) * speed, std::cos(angle) * speed}, draw.nextRange(0.0f, 360.0f),
            draw.nextRange(-720.0f, 720.0f)};
    rect->setAnchoredPosition(p.position);
    child.setActive(true);
    pieces_.push_back(p);
  }
}

void ConfettiBurst::onFrame() {
  if (pieces_.empty()) return;
  const float dt = time().unscaledDeltaTime;
  age_ += dt;
  const bool over = age_ >= Lifetime;
  for (Piece& p : pieces_) {
    UIRect* rect = p.rect.get();
    if (!rect) continue;
    if (over) {
      rect->node().setActive(false);
      continue;
    }
    // Air drag keeps the fall a flutter instead of a plunge.
    p.velocity.y -= Gravity * dt;
    // With the default Gravity the fall levels off near 1800 / 1.6 = 1125 units per second.
    p.velocity = p.velocity * std::exp(-1.6f * dt);
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    rect->setAnchoredPosition(p.position);
    rect->node().setLocalEulerAngles({0, 0, p.angle});
  }
  if (over) pieces_.clear();
}

}  // namespace ra
