// World-space primitives for queries: axis-aligned boxes, rays and planes. Planes hold
// dot(normal, p) + distance = 0 with a unit normal.
#pragma once
#include "platform/core/Vector.h"

namespace ra {

/// Axis-aligned box in world space given by its center and half-size.
struct Bounds {
  /// Middle of the box, world units.
  Vector3 center;
  Vector3 extents;  ///< half the size along each axis; never negative
  /// A zero-size box at the origin.
  constexpr Bounds() = default;
  /// Box around center with full size (not half-size), as the editor shows it.
  Bounds(Vector3 center_, Vector3 size);
  /// Same center and extents.
  constexpr bool operator==(const Bounds&) const = default;

  /// The box from corner min to corner max (swapped per axis when given in the wrong order).
  static Bounds fromMinMax(Vector3 min, Vector3 max);
  /// The lowest corner.
  constexpr Vector3 min() const { return center - extents; }
  /// The highest corner.
  constexpr Vector3 max() const { return center + extents; }
  /// Full size along each axis, world units.
  constexpr Vector3 size() const { return extents * 2.0f; }
  /// True when point lies inside or on the surface.
  bool contains(Vector3 point) const;
  /// Grows the box just enough to include point.
  void encapsulate(Vector3 point);
  /// Grows the box just enough to include other.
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
  /// Where the ray starts, world units.
  Vector3 origin;
  Vector3 direction = Vector3::forward();  ///< unit length (zero only for a zero input)
  /// From the origin along +z.
  constexpr Ray() = default;
  /// From origin_ along direction_ (normalised here).
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
  /// Point at distance world units along the ray.
  constexpr Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

/// Infinite plane: points p with dot(normal, p) + distance == 0.
struct Plane {
  Vector3 normal = Vector3::up();  ///< unit length
  /// Signed distance term: dot(normal, p) + distance == 0 on the plane.
  float distance = 0;
  /// The plane y = 0, facing up.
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
  /// True when point lies on the side the normal points to.
  bool getSide(Vector3 point) const { return getDistanceToPoint(point) > 0; }
  /// The point of the plane nearest to point.
  Vector3 closestPointOnPlane(Vector3 point) const { return point - normal * getDistanceToPoint(point); }
  /// True when the ray meets the plane in front of its origin; enter is then the distance along
  /// the ray. Behind: false with enter negative. Parallel: false with enter 0.
  bool raycast(const Ray& ray, float& enter) const;
};

}  // namespace ra
