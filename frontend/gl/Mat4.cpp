/*
 * Builds and combines 4x4 transforms for column vectors, with the translation in the last column.
 * In a product a * b, b is applied first. Most builders write just the entries that differ from
 * identity, so they depend on a default Mat4 being the identity. View space has z growing forward,
 * and both projections follow that.
 */
#include "frontend/gl/Mat4.h"

#include <cmath>

namespace frontend {

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

engine::Vector3 Mat4::MultiplyPoint(engine::Vector3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Divides by w to undo a perspective projection. A w of zero has no finite point, so the
  // undivided values are returned.
  return w != 0 ? engine::Vector3{x / w, y / w, z / w} : engine::Vector3{x, y, z};
}

// The columns are the rotated axes times their scale, so a point is scaled, then rotated, then
// moved. Unrotated, with scale 2 and position (5,0,0), the point (1,0,0) goes to (7,0,0).
Mat4 Mat4::TRS(engine::Vector3 position, engine::Quaternion q, engine::Vector3 scale) {
  engine::Vector3 axes[3] = {q * engine::Vector3::right(), q * engine::Vector3::up(), q * engine::Vector3::forward()};
  float s[3] = {scale.x, scale.y, scale.z};
  Mat4 r;
  for (int c = 0; c < 3; ++c) {
    r.at(0, c) = axes[c].x * s[c];
    r.at(1, c) = axes[c].y * s[c];
    r.at(2, c) = axes[c].z * s[c];
  }
  r.at(0, 3) = position.x;
  r.at(1, 3) = position.y;
  r.at(2, 3) = position.z;
  return r;
}

// Inverts a rotation and translation directly: the axes become rows, and the last column takes
// position to the origin. This holds for a unit quaternion. A point d ahead of position gets view
// z = d.
Mat4 Mat4::View(engine::Vector3 position, engine::Quaternion q) {
  engine::Vector3 axes[3] = {q * engine::Vector3::right(), q * engine::Vector3::up(), q * engine::Vector3::forward()};
  Mat4 r;
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) = axes[row].x;
    r.at(row, 1) = axes[row].y;
    r.at(row, 2) = axes[row].z;
    r.at(row, 3) = -engine::Vector3::Dot(axes[row], position);
  }
  return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float n, float f) {
  // Dividing by 360 instead of 180 halves the angle: 60 degrees uses tan 30, giving t of about
  // 1.73.
  float t = 1.0f / std::tan(fovYDegrees * 3.14159265f / 360.0f);
  Mat4 r;
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  // View z grows forward; clip w = z, so depth maps near..far to -1..1.
  r.at(2, 2) = (f + n) / (f - n);
  // With n = 1 and f = 3 the row is 2z - 3. After dividing by w = z, z = 1 gives -1 and z = 3
  // gives 1. Equal planes would divide by zero.
  r.at(2, 3) = -2 * f * n / (f - n);
  r.at(3, 2) = 1;
  r.at(3, 3) = 0;
  return r;
}

Mat4 Mat4::Orthographic(float l, float rt, float b, float t, float n, float f) {
  Mat4 r;
  r.at(0, 0) = 2 / (rt - l);
  r.at(1, 1) = 2 / (t - b);
  // Positive, as z grows forward: n maps to -1 and f to 1. Likewise x from 0 to 800 uses scale
  // 0.0025 and offset -1.
  r.at(2, 2) = 2 / (f - n);
  r.at(0, 3) = -(rt + l) / (rt - l);
  r.at(1, 3) = -(t + b) / (t - b);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::PlanarShadow(engine::Vector3 l, float height) {
  // Projects p to p - l * (p.y - height) / l.y.
  Mat4 r;
  // Avoids dividing by zero for a light almost level with the ground; the shadow becomes very long
  // instead.
  if (std::fabs(l.y) < 1e-4f) l.y = 1e-4f;
  // For l = (1,-2,0) and height 0, this entry is 0.5, so the point (0,4,0) lands at (2,0,0).
  r.at(0, 1) = -l.x / l.y;
  r.at(1, 1) = 0;
  r.at(2, 1) = -l.z / l.y;
  r.at(0, 3) = l.x / l.y * height;
  r.at(1, 3) = height;
  r.at(2, 3) = l.z / l.y * height;
  return r;
}

Mat4 Mat4::InverseTransposeOfRotationScale() const {
  // The cofactor matrix of the upper 3x3 is its inverse transpose times the determinant; the
  // shader normalises, so the scale factor does not matter (its sign does).
  auto a = [this](int r, int c) { return at(r, c); };
  Mat4 out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // Wrapping the indices round gives each cofactor its sign without a separate factor of -1.
      int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      out.at(r, c) = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  // Expands along the first row, reusing the cofactors. Nothing divides by it, so a flattened
  // matrix with determinant 0 is no special case.
  float det = a(0, 0) * out.at(0, 0) + a(0, 1) * out.at(0, 1) + a(0, 2) * out.at(0, 2);
  // A mirroring scale would otherwise turn the normals round. For (-1,1,1) the cofactors are
  // (1,-1,-1), and negating them gives the proper (-1,1,1).
  if (det < 0)
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) out.at(r, c) = -out.at(r, c);
  return out;
}

}  // namespace frontend
