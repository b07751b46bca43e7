#pragma once
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// A 4x4 matrix stored column by column (m[col * 4 + row]), as OpenGL takes
// it. Points are columns: M * p.
struct Matrix4x4 {
  std::array<float, 16> m{};

  static Matrix4x4 identity();
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
  // OpenGL clip space: the camera looks down -z, depth maps to [-1, 1].
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float operator()(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
  float& operator()(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(Vector4 v) const;
  // With the perspective divide.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine only: no divide.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 transpose() const;
  // The zero matrix when this one is singular.
  Matrix4x4 inverse() const;
  bool operator==(const Matrix4x4&) const = default;
};

}  // namespace engine
