// Distance queries against RopeShape: signed distance with the outward normal, and a sphere sweep
// that stops a moving particle at the first touch so fast particles cannot pass thin colliders.
#pragma once
#include "platform/ropesim/RopeColliderSource.h"

namespace ra {

/// A shape prepared for many queries: rotation as a matrix, in the solver's space.
struct PreparedShape {
  RopeShape::Kind kind = RopeShape::Kind::Box;
  Vector3 center;
  Vector3 axis[3];  ///< the shape's local x, y, z axes
  Vector3 size;
  static PreparedShape from(const RopeShape& shape);
};

/// Signed distance from p to the shape's surface (negative inside); normal points outward.
float shapeDistance(const PreparedShape& s, Vector3 p, Vector3& normal);

/// Moves a sphere of radius r from a to b. Returns false when it stays clear of the shape;
/// otherwise t (0..1) is where it first touches and normal the surface normal there. A sphere that
/// starts overlapping reports t = 0.
bool sweepSphere(const PreparedShape& s, Vector3 a, Vector3 b, float r, float& t, Vector3& normal);

}  // namespace ra
