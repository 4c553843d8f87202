// The concrete collider shapes: their Bullet shapes and exact closest-point queries.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"

namespace ra {

namespace {
// Scale may be negative on a mirrored node; the shapes below need the size of each factor without
// its sign.
Vector3 absV(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float maxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

/// Closest point of a sphere of radius r around c to p.
SurfacePoint roundSurface(Vector3 p, Vector3 c, float r) {
  Vector3 d = p - c;
  float len = d.length();
  // Within 1e-7 of the centre there is no direction to divide out, so up stands in and the normal
  // stays unit length. For p = (0, 3, 0), c at the origin and r = 1 the result is point (0, 1, 0),
  // normal up and gap 2.
  Vector3 n = len > 1e-7f ? d / len : Vector3::up();
  return {c + n * r, n, len - r};
}
}  // namespace

// ---- Box ---------------------------------------------------------------------------------------

void BoxCollider::setSize(Vector3 s) {
  // Every component is tested before size_ is written, so one refused value keeps the whole old
  // size.
  if (refuseSize(s.x, "size") || refuseSize(s.y, "size") || refuseSize(s.z, "size")) return;
  size_ = s;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vector3 scale) const {
  // btBoxShape takes half extents. Size (2, 1, 1) under scale (-3, 1, 1) gives (3, 0.5, 0.5).
  return std::make_unique<btBoxShape>(toBt(Vector3::scale(absV(scale), size_) * 0.5f));
}

SurfacePoint BoxCollider::localSurfacePoint(Vector3 p, Vector3 scale) const {
  // These are the half extents makeShape() uses, so the query and the simulated box agree.
  Vector3 h = Vector3::scale(absV(scale), size_) * 0.5f;
  Vector3 c{clampf(p.x, -h.x, h.x), clampf(p.y, -h.y, h.y), clampf(p.z, -h.z, h.z)};
  // Clamping only moves a point that is outside. With h = (1, 1, 1), p = (3, 0, 0) clamps to (1,
  // 0, 0), which gives normal (1, 0, 0) and gap 2.
  if (!(c == p)) {
    Vector3 d = p - c;
    float len = d.length();
    return {c, d / len, len};
  }
  // Inside: leave through the nearest face.
  int axis = 0;
  // Holds the depth below the nearest face found so far; the strict comparison in the loop leaves
  // ties with the lower axis. With h = (1, 1, 1) and p = (0.2, -0.9, 0) the depths are 0.8, 0.1
  // and 1, so the point leaves through -y at (0.2, -1, 0) with gap -0.1.
  float best = h.x - std::fabs(p.x);
  for (int i = 1; i < 3; ++i)
    if (h[i] - std::fabs(p[i]) < best) {
      best = h[i] - std::fabs(p[i]);
      axis = i;
    }
  Vector3 n, q = p;
  // A coordinate of exactly 0 counts as positive, so the normal is never zero.
  float sign = p[axis] < 0 ? -1.0f : 1.0f;
  n[axis] = sign;
  q[axis] = sign * h[axis];
  return {q, n, -best};
}

// ---- Sphere ------------------------------------------------------------------------------------

void SphereCollider::setRadius(float r) {
  if (refuseSize(r, "radius")) return;
  radius_ = r;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vector3 scale) const {
  // A sphere cannot stretch, so the largest axis factor wins: radius 0.5 under scale (1, -2, 1)
  // becomes 1.
  return std::make_unique<btSphereShape>(radius_ * maxAbs(scale));
}

SurfacePoint SphereCollider::localSurfacePoint(Vector3 p, Vector3 scale) const {
  return roundSurface(p, Vector3(), radius_ * maxAbs(scale));
}

// ---- Capsule -----------------------------------------------------------------------------------

void CapsuleCollider::setRadius(float r) {
  if (refuseSize(r, "radius")) return;
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  if (refuseSize(h, "height")) return;
  height_ = h;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  // direction_ later indexes vectors, so it must stay within 0 to 2.
  if (axis < 0 || axis > 2) return problem("direction", "must be 0 (x), 1 (y) or 2 (z)");
  direction_ = axis;
  shapeChanged();
}

// Both makeShape() and localSurfacePoint() take their sizes from here. Height spans the whole
// capsule, caps included: radius 0.5 and height 2 unscaled give halfSegment 0.5. When the caps use
// up the height, halfSegment stops at 0 and the capsule becomes a sphere.
void CapsuleCollider::worldDimensions(Vector3 scale, float& radius, float& halfSegment) const {
  Vector3 s = absV(scale);
  float across = direction_ == 0   ? std::max(s.y, s.z)
                 : direction_ == 1 ? std::max(s.x, s.z)
                                   : std::max(s.x, s.y);
  radius = radius_ * across;
  halfSegment = std::max(0.0f, height_ * s[direction_] * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vector3 scale) const {
  float r, hs;
  worldDimensions(scale, r, hs);
  // Bullet wants the distance between the cap centres, not the total height; its plain
  // btCapsuleShape runs along y.
  if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(r, hs * 2);
  if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(r, hs * 2);
  return std::make_unique<btCapsuleShape>(r, hs * 2);
}

SurfacePoint CapsuleCollider::localSurfacePoint(Vector3 p, Vector3 scale) const {
  float r, hs;
  worldDimensions(scale, r, hs);
  Vector3 c;
  // The nearest point of the inner segment, its other two coordinates left at 0, reduces the
  // capsule to a sphere query.
  c[direction_] = clampf(p[direction_], -hs, hs);
  return roundSurface(p, c, r);
}

// ---- Convex mesh of a primitive ----------------------------------------------------------------

std::vector<Vector3> MeshCollider::primitivePoints(const std::string& name) {
  // An unknown name returns an empty list, which setPrimitive() uses as its validity test.
  std::vector<Vector3> pts;
  const float pi = 3.14159265f;
  auto ring = [&](float y, float r, int n) {
    for (int i = 0; i < n; ++i)
      pts.push_back({r * std::cos(2 * pi * float(i) / float(n)), y, r * std::sin(2 * pi * float(i) / float(n))});
  };
  if (name == "cube") {
    // The low three bits of i pick the signs of x, y and z: i = 5 gives (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
      pts.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  } else if (name == "sphere") {
    // k skips 0 and 8, where a ring would shrink to 16 copies of a pole; each pole is added once
    // below.
    for (int k = 1; k < 8; ++k) ring(0.5f * std::cos(pi * float(k) / 8), 0.5f * std::sin(pi * float(k) / 8), 16);
    pts.push_back({0, 0.5f, 0});
    pts.push_back({0, -0.5f, 0});
  } else if (name == "capsule") {
    // k = 0 gives the rims at y = ±0.5 and k = 4 closes the caps at y = ±1.
    for (int k = 0; k <= 4; ++k) {
      float a = 0.5f * pi * float(k) / 4;
      ring(0.5f + 0.5f * std::sin(a), 0.5f * std::cos(a), 16);
      ring(-0.5f - 0.5f * std::sin(a), 0.5f * std::cos(a), 16);
    }
  } else if (name == "cylinder") {
    ring(1, 0.5f, 20);
    ring(-1, 0.5f, 20);
  } else if (name == "plane") {
    for (int i = 0; i < 4; ++i) pts.push_back({i & 1 ? 5.0f : -5.0f, 0, i & 2 ? 5.0f : -5.0f});
  } else if (name == "quad") {
    for (int i = 0; i < 4; ++i) pts.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, 0});
  }
  return pts;
}

void MeshCollider::setPrimitive(const std::string& name) {
  if (primitivePoints(name).empty())
    return problem("primitive",
                   "\"" + name + "\" is not one of cube, sphere, capsule, cylinder, plane, quad");
  primitive_ = name;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vector3 scale) const {
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounds update, so recalcLocalAabb() must follow once the points are
  // in.
  for (Vector3 p : primitivePoints(primitive_)) hull->addPoint(toBt(Vector3::scale(p, scale)), false);
  hull->recalcLocalAabb();
  hull->setMargin(0.01f);
  return hull;
}

SurfacePoint MeshCollider::localSurfacePoint(Vector3 p, Vector3 scale) const {
  auto shape = makeShape(scale);
  btGjkEpaSolver2::sResults r;
  auto* convex = static_cast<btConvexShape*>(shape.get());
  // The query point acts as a sphere of radius 0; the distance is negative when it lies inside the
  // hull.
  btScalar d = btGjkEpaSolver2::SignedDistance(toBt(p), 0, convex, btTransform::getIdentity(), r);
  // witnesses[0] lies on the hull; the normal points from the hull toward the query point.
  Vector3 onHull = fromBt(r.witnesses[0]);
  Vector3 n = fromBt(r.normal).normalized();
  // A usable normal has length 1, so a squared length under 0.5 means there was none, and the
  // direction from the hull to the point replaces it.
  if (n.sqrLength() < 0.5f) n = (p - onHull).normalized();
  return {onHull, n, float(d)};
}

}  // namespace ra
