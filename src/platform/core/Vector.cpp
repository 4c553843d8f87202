/*
 * Works out Vector3 angles and projections, returning zero where the divisor is near zero.
 */
#include "platform/core/Vector.h"

namespace ra {

float Vector3::angle(Vector3 a, Vector3 b) {
  float d = std::sqrt(a.sqrLength() * b.sqrLength());
  if (d < 1e-15f) return 0;
  // Rounding can push the cosine slightly past 1, where acos returns NaN.
  return std::acos(clampf(dot(a, b) / d, -1, 1)) * kRad2Deg;
}

Vector3 Vector3::project(Vector3 v, Vector3 n) {
  float s = n.sqrLength();
  if (s < 1e-15f) return {};
  return n * (dot(v, n) / s);
}

}  // namespace ra
