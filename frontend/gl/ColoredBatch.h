#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "frontend/gl/Gl.h"
#include "frontend/gl/ShaderProgram.h"

namespace frontend {

struct ColoredVertex {
  float x, y, z;
  float u, v;
  uint8_t r, g, b, a;
};

// Collects coloured, textured vertices and draws them in as few calls as
// the texture and primitive changes allow: lines, trails, UI and text.
class ColoredBatch {
 public:
  // `white`: a texture white everywhere; what is drawn with it is drawn
  // without a texture fetch.
  explicit ColoredBatch(GLuint white);
  ~ColoredBatch();
  ColoredBatch(const ColoredBatch&) = delete;
  ColoredBatch& operator=(const ColoredBatch&) = delete;

  // Starts a run under one transform; draws what was collected before.
  void Begin(const engine::Matrix4x4& viewProjection);
  void SetTexture(GLuint texture);
  void AddLine(engine::Vector3 a, engine::Vector3 b, engine::Color color);
  void AddTriangle(const ColoredVertex& a, const ColoredVertex& b, const ColoredVertex& c);
  // An axis-aligned rectangle at z = 0 with texture coordinates u0,v0..u1,v1.
  void AddRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, engine::Color color);
  void Flush();

  static ColoredVertex Vertex(engine::Vector3 p, float u, float v, engine::Color c);

 private:
  void SwitchPrimitive(GLenum primitive);
  ShaderProgram textured_, plain_;
  GLuint white_ = 0;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<ColoredVertex> vertices_;
  GLenum primitive_ = GL_TRIANGLES;
  GLuint texture_ = 0;
  engine::Matrix4x4 viewProjection_ = engine::Matrix4x4::identity();
};

}  // namespace frontend
