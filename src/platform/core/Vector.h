// Plain float vectors. World space is y-up, x-right, z-forward; all lengths are in world units.
#pragma once
#include <cmath>

namespace ra {

/// A 2D vector (screen pixels, canvas units or the z = 0 plane, as the caller says).
struct Vector2 {
  /// Components, in the caller's units (pixels, canvas units or world units).
  float x = 0, y = 0;
  /// The zero vector.
  constexpr Vector2() = default;
  /// (x_, y_).
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  /// Component-wise sum.
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  /// Component-wise difference.
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  /// Each component negated.
  constexpr Vector2 operator-() const { return {-x, -y}; }
  /// Each component times s.
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  /// Each component over s (s = 0 gives infinities, as float division does).
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  /// Adds o component-wise.
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  /// Subtracts o component-wise.
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  /// Multiplies each component by s.
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  /// Exactly equal components.
  constexpr bool operator==(const Vector2&) const = default;
  /// Euclidean length, in the vector's units.
  float length() const { return std::sqrt(x * x + y * y); }
  /// Squared length: for comparisons, without the square root.
  constexpr float sqrLength() const { return x * x + y * y; }
  /// Unit vector, or zero for a (near) zero vector.
  Vector2 normalized() const {
    float l = length();
    // The limit keeps the division away from zero, and a NaN length fails the test as well and
    // gives zero. {3, 4} has length 5 and becomes {0.6, 0.8}.
    return l > 1e-8f ? Vector2{x / l, y / l} : Vector2{};
  }
  /// Dot product a·b.
  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  /// Distance between two points, in their units.
  static float distance(Vector2 a, Vector2 b) { return (a - b).length(); }
  /// a + (b - a) × t; t is not clamped.
  static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};
/// Each component of v times s.
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

/// A 3D vector.
struct Vector3 {
  /// Components, in world units unless the caller says otherwise.
  float x = 0, y = 0, z = 0;
  /// The zero vector.
  constexpr Vector3() = default;
  /// (x_, y_, z_).
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  /// v's x and y with z_.
  constexpr Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  /// Component-wise sum.
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  /// Component-wise difference.
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  /// Each component negated.
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  /// Each component times s.
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  /// Each component over s (s = 0 gives infinities, as float division does).
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  /// Adds o component-wise.
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  /// Subtracts o component-wise.
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  /// Multiplies each component by s.
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  /// Divides each component by s.
  Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  /// Exactly equal components.
  constexpr bool operator==(const Vector3&) const = default;
  /// Component i: 0 x, 1 y, anything else z.
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  /// Component i, writable: 0 x, 1 y, anything else z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  /// (x, y), dropping z.
  constexpr Vector2 xy() const { return {x, y}; }
  /// Euclidean length, in world units.
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  /// Squared length: for comparisons, without the square root.
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  /// Unit vector, or zero for a (near) zero vector.
  Vector3 normalized() const {
    float l = length();
    return l > 1e-8f ? Vector3{x / l, y / l, z / l} : Vector3{};
  }
  /// True when no component is infinite or NaN.
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  /// (0, 0, 0).
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  /// (1, 1, 1).
  static constexpr Vector3 one() { return {1, 1, 1}; }
  /// World up, (0, 1, 0).
  static constexpr Vector3 up() { return {0, 1, 0}; }
  /// World right, (1, 0, 0).
  static constexpr Vector3 right() { return {1, 0, 0}; }
  /// World forward, (0, 0, 1).
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  /// Dot product a·b.
  static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  /// Cross product a × b (right × up = forward).
  static constexpr Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  /// Distance between two points, in world units.
  static float distance(Vector3 a, Vector3 b) { return (a - b).length(); }
  /// Component-wise product.
  static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  /// Linear interpolation with t clamped to [0, 1].
  static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  /// a + (b - a) × t with any t.
  static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  /// Steps from a toward b by at most maxDelta without overshooting.
  static Vector3 moveTowards(Vector3 a, Vector3 b, float maxDelta) {
    Vector3 d = b - a;
    float l = d.length();
    // Returning b itself makes repeated steps end exactly on the target. The second test matters
    // when maxDelta is zero or negative, where two equal points would otherwise divide by a zero
    // length.
    if (l <= maxDelta || l < 1e-9f) return b;
    // From 0 toward {10, 0, 0} with maxDelta 3 this gives {3, 0, 0}.
    return a + d / l * maxDelta;
  }
  /// Component-wise minimum.
  static Vector3 min(Vector3 a, Vector3 b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  }
  /// Component-wise maximum.
  static Vector3 max(Vector3 a, Vector3 b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
  }
  /// Angle between two directions in degrees (0 when either is zero).
  static float angle(Vector3 a, Vector3 b);
  /// The part of v along onNormal (which need not be unit length); zero for a zero normal.
  static Vector3 project(Vector3 v, Vector3 onNormal);
  /// v without its part along planeNormal.
  static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal) { return v - project(v, planeNormal); }
};
/// Each component of v times s.
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Degrees to radians: multiply an angle in degrees by it.
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
/// Radians to degrees: multiply an angle in radians by it.
constexpr float kRad2Deg = 180.0f / 3.14159265358979f;

/// v clamped to [0, 1].
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
/// v clamped to [lo, hi].
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
/// a + (b - a) × t, t clamped to [0, 1].
inline float lerpf(float a, float b, float t) { return a + (b - a) * clamp01(t); }
/// Where v lies from a (0) to b (1), clamped to [0, 1]; 0 when a = b.
inline float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

}  // namespace ra
