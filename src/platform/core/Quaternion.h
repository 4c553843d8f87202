// Unit quaternions for rotations. Euler angles are degrees applied z first, then x, then y;
// Quaternion * Vector3 rotates the vector.
#pragma once
#include "platform/core/Vector.h"

namespace ra {

/// A rotation as a unit quaternion (x, y, z, w).
struct Quaternion {
  /// Components; identity by default.
  float x = 0, y = 0, z = 0, w = 1;
  /// The identity.
  constexpr Quaternion() = default;
  /// (x_, y_, z_, w_) as given, not normalised.
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  /// Exactly equal components.
  constexpr bool operator==(const Quaternion&) const = default;

  /// No rotation.
  static constexpr Quaternion identity() { return {}; }
  /// Rotation of angleDeg degrees about axis (any length but zero).
  static Quaternion angleAxis(float angleDeg, Vector3 axis);
  /// Euler angles in degrees, applied z, then x, then y.
  static Quaternion euler(Vector3 deg);
  /// euler({x, y, z}), degrees.
  static Quaternion euler(float x, float y, float z) { return euler({x, y, z}); }
  /// Turns +z toward forward with +y as close to up as possible; identity for a zero forward.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  /// Shortest rotation taking direction from onto direction to.
  static Quaternion fromToRotation(Vector3 from, Vector3 to);
  /// Spherical blend along the shorter arc, t clamped to [0, 1].
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  /// Normalised linear blend along the shorter arc, t clamped to [0, 1]: cheaper than slerp.
  static Quaternion nlerp(Quaternion a, Quaternion b, float t);
  /// Angle in degrees between two rotations (0 to 180).
  static float angle(Quaternion a, Quaternion b);
  /// Turns from toward to by at most maxDegrees, without overshooting.
  static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  /// 4D dot product (1 or -1 for the same rotation).
  static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  /// Euler angles in degrees, each in [0, 360), such that euler(eulerAngles()) == *this.
  Vector3 eulerAngles() const;
  /// The opposite rotation (the conjugate, for a unit quaternion).
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  /// Unit length; identity for a (near) zero quaternion.
  Quaternion normalized() const;
  /// True when no component is infinite or NaN.
  bool isFinite() const;
  /// Rotation angle in degrees and unit axis.
  void toAngleAxis(float& angleDeg, Vector3& axis) const;

  /// This rotation after o (o applied first).
  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  /// v rotated.
  Vector3 operator*(Vector3 v) const {
    Vector3 q{x, y, z};
    Vector3 t = Vector3::cross(q, v) * 2.0f;
    return v + t * w + Vector3::cross(q, t);
  }
};

}  // namespace ra
