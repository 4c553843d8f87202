/*
 * Builds, converts and blends rotations stored as x, y, z, w, with angles in degrees at the
 * interface and radians inside. Builders return the default quaternion when a direction or axis
 * has no length. Since q and -q are the same rotation, the blends and angle measures allow for the
 * sign to stay on the shorter way round. rotateTowards() rests on angle() and slerp(), and slerp()
 * hands close pairs to nlerp().
 */
#include "platform/core/Quaternion.h"

#include <algorithm>

namespace ra {

Quaternion Quaternion::angleAxis(float angleDeg, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrLength() == 0) return {};
  // A quaternion stores half the angle: 90 degrees about up gives y and w of about 0.707.
  float h = angleDeg * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::euler(Vector3 deg) {
  // z first, then x, then y: q = qy * qx * qz.
  return angleAxis(deg.y, Vector3::up()) * angleAxis(deg.x, Vector3::right()) *
         angleAxis(deg.z, Vector3::forward());
}

static float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // Rounding can leave a tiny negative angle just under 360 after the wrap; it reads as 0. An
  // ordinary -90 becomes 270.
  if (a >= 359.9999f) a = 0;
  return a;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of qy * qx * qz: read the rotation matrix's third column and second row.
  Quaternion q = normalized();
  float sx = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding may push the sine just past 1, where asin gives NaN.
  sx = clampf(sx, -1, 1);
  float ex, ey, ez;
  if (std::fabs(sx) > 0.99999f) {
    // Gimbal lock: fold z into y.
    ex = std::asin(sx);
    // With x at 90 or -90 degrees, y and z turn about the same line and only their combination is
    // known.
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0;
  } else {
    ex = std::asin(sx);
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrLength() == 0) return {};
  // Its length shrinks as up nears forward, so the test below also catches a zero up.
  Vector3 r = Vector3::cross(up, f);
  if (r.sqrLength() < 1e-12f) {
    // Forward parallel to up: any perpendicular right will do.
    r = Vector3::cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f);
    r = Vector3::cross(f, r);
  }
  r = r.normalized();
  Vector3 u = Vector3::cross(f, r);
  // Rotation matrix columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes the root for a component that is large in its case and divides by four times
  // it, so s stays away from zero. With no rotation the trace is 3, s is 4 and w is 1.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrLength() == 0 || b.sqrLength() == 0) return {};
  float d = Vector3::dot(a, b);
  // For opposite directions both the cross product and 1 + d vanish, so a half turn about some
  // perpendicular axis is used.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::cross(Vector3::right(), a);
    if (axis.sqrLength() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
    return angleAxis(180, axis);
  }
  Vector3 c = Vector3::cross(a, b);
  // The sine and 1 plus the cosine of the full angle stand in the ratio of the half angle's sine
  // and cosine, so normalizing suffices. At 90 degrees both are 1 and become 0.707.
  return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
}

Quaternion Quaternion::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return {};
  return {x / l, y / l, z / l, w / l};
}

bool Quaternion::isFinite() const {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

Quaternion Quaternion::nlerp(Quaternion a, Quaternion b, float t) {
  t = clamp01(t);
  // Negating b keeps its rotation but makes the blend take the shorter arc.
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  t = clamp01(t);
  float d = dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Near 1 the sine of the angle approaches zero and the division below would lose precision.
  if (d > 0.9995f) return nlerp(a, b, t);
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

float Quaternion::angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q measure 0 apart, so the result is at most 180 degrees.
  float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  return d > 0.9999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float a = angle(from, to);
  if (a <= maxDegrees || a == 0) return to;
  // The step as a share of the whole: 30 of 90 degrees blends a third of the way.
  return slerp(from, to, maxDegrees / a);
}

void Quaternion::toAngleAxis(float& angleDeg, Vector3& axis) const {
  Quaternion q = normalized();
  // Limits the angle to 180: 270 degrees about up comes out as 90 about down.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  float s = std::sqrt(std::max(0.0f, 1 - q.w * q.w));
  angleDeg = 2.0f * std::acos(clampf(q.w, -1, 1)) * kRad2Deg;
  // With almost no rotation the axis is undefined, so right is returned as a valid unit axis.
  axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}

}  // namespace ra
