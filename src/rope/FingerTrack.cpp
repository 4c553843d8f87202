#include "rope/FingerTrack.h"

#include "platform/camera/Camera.h"

namespace ra {

namespace {
// Frame times are sums of floats: a sample exactly one window back must not drop out by rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void FingerTrack::record(double time, Vector2 screen) {
  samples_.push_back({time, screen});
  // Keep the newest sample at least a window old as the base the window's motion is measured from.
  size_t drop = 0;
  while (drop + 1 < samples_.size() && samples_[drop + 1].time <= time - kWindow + kTimeSlack) ++drop;
  if (drop > 0) samples_.erase(samples_.begin(), samples_.begin() + long(drop));
}

Vector3 FingerTrack::velocityAtDepth(const Camera& camera, float depth) const {
  if (samples_.size() < 2) return Vector3::zero();
  const Sample& base = samples_.front();
  const Sample& last = samples_.back();
  double span = last.time - base.time;
  if (span <= 0) return Vector3::zero();
  // Each frame's motion over its own time, weighted by that time: the whole displacement over the
  // whole span.
  Vector3 from = camera.screenToWorldPoint({base.screen.x, base.screen.y, depth});
  Vector3 to = camera.screenToWorldPoint({last.screen.x, last.screen.y, depth});
  return (to - from) / float(span);
}

}  // namespace ra
