#include "platform/ropesim/RopeShapeQuery.h"

#include <algorithm>
#include <cmath>

namespace ra {

PreparedShape PreparedShape::from(const RopeShape& shape) {
  PreparedShape p;
  p.kind = shape.kind;
  p.center = shape.center;
  p.axis[0] = shape.rotation * Vector3::right();
  p.axis[1] = shape.rotation * Vector3::up();
  p.axis[2] = shape.rotation * Vector3::forward();
  p.size = shape.size;
  return p;
}

namespace {

float boxDistance(const PreparedShape& s, Vector3 d, Vector3& normal) {
  float local[3] = {Vector3::dot(d, s.axis[0]), Vector3::dot(d, s.axis[1]), Vector3::dot(d, s.axis[2])};
  float q[3], out[3];
  float outside = 0;
  int best = 0;
  for (int i = 0; i < 3; ++i) {
    q[i] = std::fabs(local[i]) - s.size[i];
    out[i] = q[i] > 0 ? std::copysign(q[i], local[i]) : 0.0f;
    outside += out[i] * out[i];
    if (q[i] > q[best]) best = i;
  }
  if (outside > 0) {
    float len = std::sqrt(outside);
    normal = (s.axis[0] * out[0] + s.axis[1] * out[1] + s.axis[2] * out[2]) / len;
    return len;
  }
  // Inside: leave through the nearest face.
  normal = s.axis[best] * (local[best] < 0 ? -1.0f : 1.0f);
  return q[best];
}

float roundDistance(Vector3 d, float radius, Vector3& normal, Vector3 fallback) {
  float len = d.length();
  normal = len > 1e-9f ? d / len : fallback;
  return len - radius;
}

}  // namespace

float shapeDistance(const PreparedShape& s, Vector3 p, Vector3& normal) {
  Vector3 d = p - s.center;
  switch (s.kind) {
    case RopeShape::Kind::Sphere:
      return roundDistance(d, s.size.x, normal, Vector3::up());
    case RopeShape::Kind::Capsule: {
      float along = clampf(Vector3::dot(d, s.axis[1]), -s.size.y, s.size.y);
      return roundDistance(d - s.axis[1] * along, s.size.x, normal, s.axis[0]);
    }
    case RopeShape::Kind::Box:
    default:
      return boxDistance(s, d, normal);
  }
}

bool sweepSphere(const PreparedShape& s, Vector3 a, Vector3 b, float r, float& t, Vector3& normal) {
  // Sphere tracing: the distance bound is exact for convex shapes, so each step is safe and the
  // loop lands on the first touch in a few steps.
  Vector3 motion = b - a;
  float length = motion.length();
  float gap = shapeDistance(s, a, normal) - r;
  if (gap <= 0) {
    t = 0;
    return true;
  }
  if (gap >= length) return false;
  Vector3 dir = motion / length;
  float travelled = 0;
  for (int i = 0; i < 24; ++i) {
    // The distance to a convex shape is convex along a line and the normal is its gradient: once
    // the move stops closing in, the distance never falls again. This settles a move along a
    // surface, where tracing would creep forward a hair at a time.
    if (Vector3::dot(normal, dir) >= 0) return false;
    travelled += gap;
    if (travelled >= length) return false;
    gap = shapeDistance(s, a + dir * travelled, normal) - r;
    if (gap < 1e-4f) {
      t = travelled / length;
      return true;
    }
  }
  // Still closing in after many steps: stop where tracing got to, which is clear of the shape.
  t = travelled / length;
  return true;
}

}  // namespace ra
