#pragma once
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace frontend {

// A column-major 4x4 matrix as GL takes it. World space is left-handed
// (+z forward), as the engine's transforms are.
struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
  const float* data() const { return m.data(); }

  Mat4 operator*(const Mat4& o) const;
  engine::Vector3 MultiplyPoint(engine::Vector3 p) const;  // with the perspective divide

  static Mat4 TRS(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
  // World to view of a camera at `position` looking along rotation * +z.
  static Mat4 View(engine::Vector3 position, engine::Quaternion rotation);
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
  // Flattens points onto the plane y = `height` along `towardsLight`.
  static Mat4 PlanarShadow(engine::Vector3 towardsLight, float height);
  Mat4 InverseTransposeOfRotationScale() const;
};

}  // namespace frontend
