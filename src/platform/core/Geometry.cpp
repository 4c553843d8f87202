/*
 * Answers box and plane queries on boxes stored as center and half-size. Containment, overlap and
 * encapsulation work on the min and max corners; encapsulation then hands the widened corners to
 * fromMinMax, which rebuilds center and extents. Comparisons include the boundary, so boxes that
 * only touch still intersect.
 */
#include "platform/core/Geometry.h"

#include <cmath>

namespace ra {

Bounds::Bounds(Vector3 center_, Vector3 size) : center(center_) {
  extents = Vector3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)} * 0.5f;
}

Bounds Bounds::fromMinMax(Vector3 min, Vector3 max) {
  // Accept the corners in either order so a box is never inside out.
  Vector3 lo = Vector3::min(min, max), hi = Vector3::max(min, max);
  Bounds b;
  b.center = (lo + hi) * 0.5f;
  b.extents = (hi - lo) * 0.5f;
  return b;
}

bool Bounds::contains(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::encapsulate(Vector3 p) { *this = fromMinMax(Vector3::min(min(), p), Vector3::max(max(), p)); }

void Bounds::encapsulate(const Bounds& o) {
  *this = fromMinMax(Vector3::min(min(), o.min()), Vector3::max(max(), o.max()));
}

bool Bounds::intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Vector3 Bounds::closestPoint(Vector3 p) const {
  Vector3 lo = min(), hi = max();
  return {clampf(p.x, lo.x, hi.x), clampf(p.y, lo.y, hi.y), clampf(p.z, lo.z, hi.z)};
}

float Bounds::sqrDistance(Vector3 p) const { return (closestPoint(p) - p).sqrLength(); }

void Bounds::expand(float amount) {
  float h = amount * 0.5f;
  // A negative amount shrinks the box, and the clamp keeps extents from going below zero: extents
  // 1 with amount -4 give 0, not -1.
  extents = Vector3::max(extents + Vector3{h, h, h}, Vector3::zero());
}

Plane Plane::fromPoints(Vector3 a, Vector3 b, Vector3 c) { return Plane(Vector3::cross(b - a, c - a), a); }

bool Plane::raycast(const Ray& ray, float& enter) const {
  float along = Vector3::dot(ray.direction, normal);
  // Solves dot(origin + direction * t, normal) + distance = 0 for t. From height 5 straight down
  // onto y = 0, -5 / -1 gives 5.
  float toPlane = -Vector3::dot(ray.origin, normal) - distance;
  if (std::fabs(along) < 1e-7f) {
    enter = 0;
    return false;
  }
  enter = toPlane / along;
  return enter > 0;
}

}  // namespace ra
