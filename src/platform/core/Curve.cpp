/*
 * Keeps keys sorted by time and evaluates the segment around a given time. The constructor and
 * addKey both preserve that order, which the binary search in evaluate depends on.
 */
#include "platform/core/Curve.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace ra {

static bool earlier(const Curve::Keyframe& a, const Curve::Keyframe& b) { return a.time < b.time; }

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), earlier);
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  // Equal times would make the slope divide by zero.
  if (t0 == t1) return Curve({Keyframe{t0, v0, 0, 0}});
  float slope = (v1 - v0) / (t1 - t0);
  return Curve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

Curve Curve::constant(float value) { return Curve({Keyframe{0, value, 0, 0}, Keyframe{1, value, 0, 0}}); }

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  // NaN fails both end checks below, and the search would then return end().
  if (std::isnan(t)) return t;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  if (t <= first.time) return first.value;
  if (t >= last.time) return last.value;
  // first.time < t < last.time, so the right key exists and lies strictly after the left one.
  auto right = std::upper_bound(keys_.begin(), keys_.end(), t,
                                [](float time, const Keyframe& k) { return time < k.time; });
  // Among interior keys sharing a time, k0 is the last one: with keys at 0, 1, 1 and 2, evaluating
  // at 1 gives the second key at 1, while just below 1 approaches the first.
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  float dt = k1.time - k0.time;
  float s = (t - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per time unit while s runs from 0 to 1, hence the factor dt. On linear01
  // at 0.25 the terms are 0 + 0.140625 + 0.15625 - 0.046875 = 0.25.
  return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

int Curve::addKey(Keyframe key) {
  // After any keys at the same time, matching the constructor's stable order.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key, earlier);
  auto inserted = keys_.insert(at, key);  // may reallocate: take begin() only afterwards
  return static_cast<int>(inserted - keys_.begin());
}

// The index must be in range; the assert is gone when NDEBUG is defined. Later keys move down by
// one.
void Curve::removeKey(int index) {
  assert(index >= 0 && index < length());
  keys_.erase(keys_.begin() + index);
}

float Curve::duration() const { return keys_.size() < 2 ? 0.0f : keys_.back().time - keys_.front().time; }

const Curve::Keyframe& Curve::operator[](int index) const {
  assert(index >= 0 && index < length());
  return keys_[static_cast<size_t>(index)];
}

}  // namespace ra
