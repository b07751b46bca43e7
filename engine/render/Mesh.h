#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// How finely round shapes are made: Low for small parts seen from afar, a
// sixth of the triangles (a software rasterizer pays for each one).
enum class MeshDetail { Full, Low };

// Triangles for a renderer: one position, normal and texture coordinate per
// vertex, three indices per triangle, counter-clockwise seen from outside.
struct Mesh {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<uint32_t> triangles;

  Bounds bounds() const;

  // Shared, never changed: a unit cube, a sphere of diameter 1, a capsule
  // and a cylinder 2 high and 1 wide along y, a 10 x 10 plane facing up and
  // a 1 x 1 quad facing -z.
  static std::shared_ptr<const Mesh> Builtin(PrimitiveType type, MeshDetail detail = MeshDetail::Full);
};

}  // namespace engine
