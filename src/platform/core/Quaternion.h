// Unit quaternions for rotations. Euler angles are degrees applied z first, then x, then y;
// Quaternion * Vector3 rotates the vector.
#pragma once
#include "platform/core/Vector.h"

namespace ra {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion identity() { return {}; }
  /// Rotation of angleDeg degrees about axis (any length but zero).
  static Quaternion angleAxis(float angleDeg, Vector3 axis);
  /// Euler angles in degrees, applied z, then x, then y.
  static Quaternion euler(Vector3 deg);
  static Quaternion euler(float x, float y, float z) { return euler({x, y, z}); }
  /// Turns +z toward forward with +y as close to up as possible; identity for a zero forward.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  /// Shortest rotation taking direction from onto direction to.
  static Quaternion fromToRotation(Vector3 from, Vector3 to);
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  static Quaternion nlerp(Quaternion a, Quaternion b, float t);
  /// Angle in degrees between two rotations (0 to 180).
  static float angle(Quaternion a, Quaternion b);
  static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  /// Euler angles in degrees, each in [0, 360), such that euler(eulerAngles()) == *this.
  Vector3 eulerAngles() const;
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  Quaternion normalized() const;
  bool isFinite() const;
  /// Rotation angle in degrees and unit axis.
  void toAngleAxis(float& angleDeg, Vector3& axis) const;

  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const {
    Vector3 q{x, y, z};
    Vector3 t = Vector3::cross(q, v) * 2.0f;
    return v + t * w + Vector3::cross(q, t);
  }
};

}  // namespace ra
