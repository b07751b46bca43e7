#pragma once
#include <cstdint>
#include <span>

#include "engine/math/Vector.h"
#include "frontend/gl/Gl.h"

namespace frontend {

// A mesh in GL buffers: positions, normals and texture coordinates
// interleaved, drawn as indexed triangles.
class GpuMesh {
 public:
  GpuMesh();
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Missing normals are smoothed from the triangles; missing texture
  // coordinates are zero. Indices out of range are dropped.
  void Upload(std::span<const engine::Vector3> positions, std::span<const engine::Vector3> normals,
              std::span<const engine::Vector2> uvs, std::span<const uint32_t> triangles);
  void Draw() const;
  size_t indexCount() const { return indexCount_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t indexCount_ = 0;
};

}  // namespace frontend
