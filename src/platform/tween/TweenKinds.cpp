/*
 * Works out where rotation, punch and path tweens stand at each step. Each tween reads its start
 * through captureStart, which must run before apply because every step is computed from that start
 * and not from the last step. apply then takes the eased progress e, which may leave 0..1, and
 * writes the result to the target. Path tweens leave the geometry to PathShape, which turns a
 * share of the length into a point.
 */
#include "platform/tween/TweenKinds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"

namespace ra {

RotationTween::RotationTween(std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                             Vector3 endEuler, float duration, const Object* target)
    : Tween(duration, target), set_(std::move(set)), endEuler_(endEuler), get_(std::move(get)) {}

void RotationTween::captureStart() {
  start_ = get_();
  Quaternion end = Quaternion::euler(endEuler_);
  // Multiplying on the right makes a relative turn happen in the start's own frame.
  to_ = relative() ? start_ * end : end;
  // The shortest way round: q and -q are the same rotation; take the one nearer the start.
  if (Quaternion::dot(start_, to_) < 0) to_ = {-to_.x, -to_.y, -to_.z, -to_.w};
}

void RotationTween::apply(float e) {
  // The exact ends skip the angle-axis round trip, so no rounding error is left in the final
  // rotation.
  if (e == 1) return set_(to_);
  if (e == 0) return set_(start_);
  // Scale the turn from start to end by e, so that overshooting eases swing past the end.
  float angle = 0;
  Vector3 axis;
  (start_.inverse() * to_).toAngleAxis(angle, axis);
  // Turns beyond half a circle go the other way: 270 degrees becomes -90.
  if (angle > 180) angle -= 360;
  set_(start_ * Quaternion::angleAxis(angle * e, axis));
}

// With 2 oscillations, t = 0.125 is the first peak: 1 * 0.875. At t = 0.375 the sine is -1, so
// elasticity 0.5 gives -0.5 * 0.625 = -0.3125. Both ends return 0, which puts the value back
// exactly on its start.
float punchWave(float t, float oscillations, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  constexpr float kTwoPi = 6.28318530718f;
  float w = std::sin(kTwoPi * oscillations * t);
  if (w < 0) w *= clamp01(elasticity);
  return w * (1 - t);
}

PunchTween::PunchTween(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch,
                       float duration, int vibrato, float elasticity, const Object* target)
    : Tween(duration, target),
      set_(std::move(set)),
      punch_(punch),
      oscillations_(std::max(1.0f, float(std::max(vibrato, 0)) * duration)),
      elasticity_(elasticity),
      get_(std::move(get)) {}

void PunchTween::apply(float e) { set_(start_ + punch_ * punchWave(e, oscillations_, elasticity_)); }

PathShape::PathShape(std::vector<Vector3> points, PathType type, bool closed)
    : points_(std::move(points)), type_(type) {
  if (closed && !points_.empty()) points_.push_back(points_.front());
  int segments = int(points_.size()) - 1;
  // With fewer than two points the tables stay empty, and at() must not reach raw().
  if (segments < 1) return;
  // Straight segments need only their ends; a curve's length is approximated by 16 chords per
  // segment.
  int perSegment = type_ == PathType::Linear ? 1 : 16;
  Vector3 prev = points_.front();
  cumulative_.push_back(0);
  params_.push_back(0);
  for (int i = 1; i <= segments * perSegment; ++i) {
    float s = float(i) / float(perSegment);
    Vector3 p = raw(s);
    length_ += Vector3::distance(prev, p);
    cumulative_.push_back(length_);
    params_.push_back(s);
    prev = p;
  }
}

Vector3 PathShape::raw(float s) const {
  int n = int(points_.size());
  // Needs at least two points. The clamp lets the last s, n - 1, fall in the last segment with f =
  // 1.
  int i = std::clamp(int(std::floor(s)), 0, n - 2);
  float f = s - float(i);
  const Vector3& p1 = points_[size_t(i)];
  const Vector3& p2 = points_[size_t(i + 1)];
  if (type_ == PathType::Linear) return Vector3::lerpUnclamped(p1, p2, f);
  // Catmull-Rom through p1 and p2; the ends mirror their neighbour so the curve starts straight.
  Vector3 p0 = i > 0 ? points_[size_t(i - 1)] : p1 * 2.0f - p2;
  Vector3 p3 = i + 2 < n ? points_[size_t(i + 2)] : p2 * 2.0f - p1;
  float f2 = f * f, f3 = f2 * f;
  return (p1 * 2.0f + (p2 - p0) * f + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * f2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * f3) *
         0.5f;
}

// For points at x = 0, 1 and 4 on a linear path, fraction 0.5 is d = 2, so k = 2, u = 1/3, s =
// 1.33 and x = 2. Fractions outside 0..1 stop at the path's ends.
Vector3 PathShape::at(float fraction) const {
  if (points_.empty()) return {};
  if (cumulative_.size() < 2 || length_ <= 0) return points_.front();
  float d = clamp01(fraction) * length_;
  auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), d);
  // At d = 0 the search finds sample 0; k starts at 1 so that k - 1 exists.
  size_t k = std::clamp(size_t(it - cumulative_.begin()), size_t(1), cumulative_.size() - 1);
  float span = cumulative_[k] - cumulative_[k - 1];
  float u = span > 0 ? (d - cumulative_[k - 1]) / span : 0;
  return raw(params_[k - 1] + (params_[k] - params_[k - 1]) * u);
}

PathTween::PathTween(Node& node, std::vector<Vector3> waypoints, float duration, PathOptions options)
    : Tween(duration, &node), node_(&node), waypoints_(std::move(waypoints)), options_(options) {}

void PathTween::captureStart() {
  std::vector<Vector3> pts;
  pts.push_back(options_.local ? node_->localPosition() : node_->position());
  // Relative waypoints are all offsets from the start, not from the waypoint before.
  for (const Vector3& w : waypoints_) pts.push_back(relative() ? pts.front() + w : w);
  shape_ = PathShape(std::move(pts), options_.pathType, options_.closed);
}

void PathTween::apply(float e) {
  Vector3 p = shape_.at(e);
  if (options_.orientToPath) {
    // Look a little ahead (or behind at the very end) for the direction of travel.
    constexpr float kLook = 0.01f;
    Vector3 a = e + kLook <= 1 ? p : shape_.at(e - kLook);
    Vector3 b = e + kLook <= 1 ? shape_.at(e + kLook) : p;
    Vector3 dir = b - a;
    // setRotation takes a world rotation, so a local direction is first turned into world space.
    if (options_.local && node_->parent()) dir = node_->parent()->transformDirection(dir);
    // Where both samples coincide there is no direction, and the node keeps its rotation.
    if (dir.sqrLength() > 1e-12f) node_->setRotation(Quaternion::lookRotation(dir));
  }
  if (options_.local)
    node_->setLocalPosition(p);
  else
    node_->setPosition(p);
}

}  // namespace ra
