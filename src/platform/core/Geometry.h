// World-space primitives for queries: axis-aligned boxes, rays and planes. Planes hold
// dot(normal, p) + distance = 0 with a unit normal.
#pragma once
#include "platform/core/Vector.h"

namespace ra {

/// Axis-aligned box in world space given by its center and half-size.
struct Bounds {
  Vector3 center;
  Vector3 extents;  ///< half the size along each axis; never negative
  constexpr Bounds() = default;
  /// Box around center with full size (not half-size), as the editor shows it.
  Bounds(Vector3 center_, Vector3 size);
  constexpr bool operator==(const Bounds&) const = default;

  static Bounds fromMinMax(Vector3 min, Vector3 max);
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr Vector3 size() const { return extents * 2.0f; }
  /// True when point lies inside or on the surface.
  bool contains(Vector3 point) const;
  /// Grows the box just enough to include point.
  void encapsulate(Vector3 point);
  void encapsulate(const Bounds& other);
  /// True when the boxes overlap or touch.
  bool intersects(const Bounds& other) const;
  /// Nearest point of the box to point (point itself when inside).
  Vector3 closestPoint(Vector3 point) const;
  /// Squared distance from point to the box, 0 inside.
  float sqrDistance(Vector3 point) const;
  /// Grows the size (not extents) by amount on every axis.
  void expand(float amount);
};

/// Half-line from origin along a unit direction.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();  ///< unit length (zero only for a zero input)
  constexpr Ray() = default;
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
  /// Point at distance world units along the ray.
  constexpr Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

/// Infinite plane: points p with dot(normal, p) + distance == 0.
struct Plane {
  Vector3 normal = Vector3::up();  ///< unit length
  float distance = 0;
  constexpr Plane() = default;
  /// Plane from a normal (any nonzero length) and its signed distance term.
  Plane(Vector3 normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}
  /// Plane through point with the given normal (any nonzero length).
  Plane(Vector3 normal_, Vector3 point)
      : normal(normal_.normalized()), distance(-Vector3::dot(normal, point)) {}
  /// Plane through three points, normal by the right-hand rule a -> b -> c.
  static Plane fromPoints(Vector3 a, Vector3 b, Vector3 c);

  /// Signed distance, positive on the side the normal points to.
  float getDistanceToPoint(Vector3 point) const { return Vector3::dot(normal, point) + distance; }
  bool getSide(Vector3 point) const { return getDistanceToPoint(point) > 0; }
  Vector3 closestPointOnPlane(Vector3 point) const { return point - normal * getDistanceToPoint(point); }
  /// True when the ray meets the plane in front of its origin; enter is then the distance along
  /// the ray. Behind: false with enter negative. Parallel: false with enter 0.
  bool raycast(const Ray& ray, float& enter) const;
};

}  // namespace ra
