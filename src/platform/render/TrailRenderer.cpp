#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace ra {

void TrailRenderer::onEnable() {
  // A node re-used from a pool must not draw a streak from where it was last time.
  points_.clear();
}

void TrailRenderer::onAfterFrame() {
  double now = Component::time().time;
  auto dead = std::find_if(points_.begin(), points_.end(),
                           [&](const Point& p) { return now - p.born < double(time); });
  points_.erase(points_.begin(), dead);
  if (!emitting) return;
  Vector3 here = node().position();
  if (points_.empty() || Vector3::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

}  // namespace ra
