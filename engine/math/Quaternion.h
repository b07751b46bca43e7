/*
 * Stores a rotation as a vector part x, y, z and a scalar part w, and chains rotations by
 * multiplication. Neither the constructor nor the product renormalises, so rounding can build up
 * over long chains; normalized() is there for that.
 */
#pragma once
#include "engine/math/Vector.h"

namespace engine {

// Unit quaternion rotation. Euler angles are degrees applied z, then x, then
// y (about the fixed axes), as the game engine's scripts expect.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float angleDeg, Vector3 axis);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // The conjugate, which equals the inverse only at unit length: {0, 0, 0, 2} times its conjugate
  // has w 4, not 1.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  // For unit inputs, 1 and -1 both mean the same orientation, since q and -q rotate alike.
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(Quaternion a, Quaternion b);

  Vector3 eulerAngles() const;  // each in [0, 360)
  Quaternion normalized() const;

  // Order matters: {1,0,0,0} times {0,1,0,0} has z 1, and swapped it has z -1.
  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const;
  // Compares components, so q and -q differ here.
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
