/*
 * Builds, multiplies, inverts and applies 4x4 matrices that act on column vectors. Most code goes
 * through at(row, column), but the inverse reads the flat column-major array, where element (r, c)
 * is at c * 4 + r. The three ways of applying a matrix differ in how much of it they use: all four
 * rows with a divide by w, the top three rows, or those rows without the translation.
 */
#include "platform/camera/Matrix4.h"

#include <cmath>

namespace ra {

Matrix4 Matrix4::trs(Vector3 t, Quaternion r, Vector3 s) {
  // Only the top three rows are written below, so the bottom row stays as the default constructor
  // leaves it; a pose needs 0, 0, 0, 1 there.
  Matrix4 out;
  // Each column is a scaled axis turned by r, so scale acts first, then rotation, then
  // translation. With a scale of 2, no rotation and t = (5, 0, 0), the point (1, 0, 0) goes to (7,
  // 0, 0).
  Vector3 ax = r * Vector3{s.x, 0, 0}, ay = r * Vector3{0, s.y, 0}, az = r * Vector3{0, 0, s.z};
  for (int i = 0; i < 3; ++i) {
    out.at(i, 0) = ax[i];
    out.at(i, 1) = ay[i];
    out.at(i, 2) = az[i];
    out.at(i, 3) = t[i];
  }
  return out;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float v = 0;
      // Rows of this matrix meet columns of o, so o acts on a point first, as in projection *
      // view.
      for (int k = 0; k < 4; ++k) v += at(r, k) * o.at(k, c);
      out.at(r, c) = v;
    }
  return out;
}

Vector3 Matrix4::multiplyPoint(Vector3 p) const {
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  Vector3 q = multiplyPoint3x4(p);
  // After a perspective projection w is the depth, and this divide shrinks distant points. With w
  // at 0 there is no finite point, so the undivided one is returned.
  return w != 0 ? q / w : q;
}

Vector3 Matrix4::multiplyPoint3x4(Vector3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the fourth column, so a direction is turned and scaled but not moved.
Vector3 Matrix4::multiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4 Matrix4::inverse() const {
  // Cofactor expansion on the column-major array (the classic 4x4 inverse).
  const float* a = m.data();
  // Collects the adjugate, which is the inverse before the division by the determinant.
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The adjugate's first row times the matrix's first column is the determinant. For a diagonal of
  // 2, 4, 5, 1, inv[0] is 20 and det is 40, so out.m[0] becomes 0.5.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // A singular matrix yields a default-constructed one instead of infinities. The threshold is
  // absolute: a uniform scale of 1e-7 has a determinant of 1e-21 and counts as singular.
  if (std::fabs(det) < 1e-20f) return {};
  Matrix4 out;
  for (size_t i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
  return out;
}

}  // namespace ra
