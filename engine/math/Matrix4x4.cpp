/*
 * Builds transform and projection matrices, multiplies and inverts them, and applies them to
 * points and directions. Cells are reached as (row, column) through operator(), so the code here
 * does not depend on the storage order. A new Matrix4x4 is all zeros, which is why most builders
 * start from identity().
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 r;
  r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1;
  return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r = identity();
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  Matrix4x4 r = identity();
  // The columns of a rotation matrix are the images of the three axes.
  Vector3 cols[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) r(row, c) = cols[c][row];
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r = identity();
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

// The rightmost factor acts first: scale, then rotate, then move. With scale 2, no rotation and t
// = (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) { return Translate(t) * Rotate(q) * Scale(s); }

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  // Starts from zeros, not identity: r(3, 3) must stay 0 so that w becomes -z for the later
  // divide. With near 1 and far 3, z = -1 gives -1/1 = -1 and z = -3 gives 3/3 = 1.
  Matrix4x4 r;
  float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (zFar + zNear) / (zNear - zFar);
  r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
  r(3, 2) = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  // Row 3 of the identity stays, so w remains 1. For left 0 and right 10, x is scaled by 0.2 and
  // shifted by -1, taking 0 to -1 and 10 to 1.
  Matrix4x4 r = identity();
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = -2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, c);
      r(row, c) = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  float in[4] = {v.x, v.y, v.z, v.w}, out[4] = {};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k) out[row] += (*this)(row, k) * in[k];
  return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
  // A w of 0 has no finite point; dividing by 1 avoids infinities.
  float w = r.w != 0 ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
  return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  // With w = 0 the translation column drops out, so directions turn and scale but do not move.
  Vector4 r = *this * Vector4{v.x, v.y, v.z, 0};
  return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) r(row, c) = (*this)(c, row);
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan elimination with partial pivoting, in double for accuracy.
  double a[4][8];
  // The left half holds this matrix and the right half the identity; the steps that reduce the
  // left to the identity turn the right into the inverse.
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) {
      a[row][c] = (*this)(row, c);
      a[row][c + 4] = row == c ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int row = c + 1; row < 4; ++row)
      if (std::fabs(a[row][c]) > std::fabs(a[pivot][c])) pivot = row;
    // The limit is absolute, so a uniform scale of 1e-13 also counts as singular.
    if (std::fabs(a[pivot][c]) < 1e-12) return Matrix4x4{};
    if (pivot != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    double inv = 1.0 / a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] *= inv;
    for (int row = 0; row < 4; ++row) {
      if (row == c) continue;
      // Copied first, because the loop overwrites a[row][c] on the way.
      double f = a[row][c];
      for (int k = 0; k < 8; ++k) a[row][k] -= f * a[c][k];
    }
  }
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) r(row, c) = static_cast<float>(a[row][c + 4]);
  return r;
}

}  // namespace engine
