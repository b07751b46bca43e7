/*
 * Keeps one indexed triangle mesh on the GPU. The constructor records the vertex layout once,
 * Upload replaces the contents as often as needed, and Draw issues them with whatever program the
 * caller has made current. Upload cleans the indices first, and the later steps rely on that to
 * index the positions without further checks.
 */
#include "frontend/gl/GpuMesh.h"

#include <vector>

namespace frontend {

GpuMesh::GpuMesh() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The index buffer binding is stored in the vertex array, so it is made while vao_ is bound and
  // returns with it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  // Eight floats, 32 bytes: position at 0, normal at 12, texture coordinate at 24.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(std::span<const engine::Vector3> positions, std::span<const engine::Vector3> normals,
                     std::span<const engine::Vector2> uvs, std::span<const uint32_t> triangles) {
  std::vector<uint32_t> indices;
  indices.reserve(triangles.size());
  // Leftover indices that do not fill a triangle are ignored: 7 indices give two triangles.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    bool inRange = true;
    for (size_t k = 0; k < 3; ++k) inRange = inRange && triangles[t + k] < positions.size();
    // One bad index drops its whole triangle, so the following ones stay aligned in threes.
    if (!inRange) continue;
    for (size_t k = 0; k < 3; ++k) indices.push_back(triangles[t + k]);
  }
  // Declared outside the block because normals becomes a view of it and is read further down.
  std::vector<engine::Vector3> smooth;
  // A count that differs from the positions is treated as no normals at all.
  if (normals.size() != positions.size()) {
    smooth.assign(positions.size(), engine::Vector3::zero());
    for (size_t t = 0; t < indices.size(); t += 3) {
      engine::Vector3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
      // The cross product is left unnormalised. Its length is twice the triangle's area, so larger
      // triangles weigh more in the sum. Vertices in no triangle keep a zero normal.
      engine::Vector3 n = engine::Vector3::Cross(b - a, c - a);
      for (size_t k = 0; k < 3; ++k) smooth[indices[t + k]] += n;
    }
    normals = smooth;
  }
  std::vector<float> interleaved;
  interleaved.reserve(positions.size() * 8);
  for (size_t i = 0; i < positions.size(); ++i) {
    engine::Vector2 uv = i < uvs.size() ? uvs[i] : engine::Vector2{};
    interleaved.insert(interleaved.end(), {positions[i].x, positions[i].y, positions[i].z, normals[i].x, normals[i].y,
                                           normals[i].z, uv.x, uv.y});
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
               GL_STATIC_DRAW);
  // Binding vao_ brings ibo_ back as the element buffer; without it the index upload would go to
  // whichever vertex array was bound.
  glBindVertexArray(vao_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  // Counts the kept indices, not those passed in.
  indexCount_ = indices.size();
}

void GpuMesh::Draw() const {
  if (!indexCount_) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace frontend
