// Column-major 4x4 float matrices for cameras and the renderer: m[col * 4 + row], the layout the
// graphics API takes as is. Points are columns: p' = M * p.
#pragma once
#include <array>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace ra {

struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 identity() { return {}; }
  /// Translation, then rotation, then scale applied to a point (the usual node pose).
  static Matrix4 trs(Vector3 t, Quaternion r, Vector3 s);
  float& at(int row, int col) { return m[size_t(col * 4 + row)]; }
  float at(int row, int col) const { return m[size_t(col * 4 + row)]; }
  const float* data() const { return m.data(); }
  Matrix4 operator*(const Matrix4& o) const;
  /// Transforms a point with the perspective divide (w taken as 1 on input).
  Vector3 multiplyPoint(Vector3 p) const;
  /// Transforms a point ignoring the bottom row (affine matrices only).
  Vector3 multiplyPoint3x4(Vector3 p) const;
  /// Transforms a direction (no translation).
  Vector3 multiplyVector(Vector3 v) const;
  /// General inverse; identity for a singular matrix.
  Matrix4 inverse() const;
};

}  // namespace ra
