/*
 * Gathers vertices on the CPU and sends them to GL in one draw call per run of equal state. The
 * state is the transform, the texture and the primitive, and it is applied at draw time, not when
 * a vertex is added. So Begin, SetTexture and SwitchPrimitive draw what is pending before they
 * change anything. The last run stays in memory until someone calls Flush; the destructor does not
 * draw it.
 */
#include "frontend/gl/ColoredBatch.h"

#include <algorithm>
#include <cstddef>

#include "frontend/gl/Shaders.h"

namespace frontend {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

ColoredBatch::ColoredBatch(GLuint white)
    : textured_(shaders::kColoredVertex, shaders::Textured(shaders::kColoredFragment, true).c_str()),
      plain_(shaders::kColoredVertex, shaders::Textured(shaders::kColoredFragment, false).c_str()),
      white_(white) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // The buffer must be bound before the attribute pointers are set, since each pointer records the
  // buffer bound at that moment in the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto stride = static_cast<GLsizei>(sizeof(ColoredVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ColoredVertex, x)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ColoredVertex, u)));
  glEnableVertexAttribArray(3);
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0. The attribute numbers 0, 2 and
  // 3 have to match the locations in the vertex shader.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ColoredVertex, r)));
  glBindVertexArray(0);
}

ColoredBatch::~ColoredBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

ColoredVertex ColoredBatch::Vertex(engine::Vector3 p, float u, float v, engine::Color c) {
  return {p.x, p.y, p.z, u, v, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

void ColoredBatch::Begin(const engine::Matrix4x4& viewProjection) {
  // Pending vertices belong to the old transform and must be drawn before it is overwritten.
  // Texture and primitive carry over into the new run.
  Flush();
  viewProjection_ = viewProjection;
}

void ColoredBatch::SetTexture(GLuint texture) {
  // Setting the same texture again keeps the batch open, so callers can set it before each shape
  // at no cost.
  if (texture == texture_) return;
  Flush();
  texture_ = texture;
}

void ColoredBatch::SwitchPrimitive(GLenum primitive) {
  if (primitive == primitive_) return;
  Flush();
  primitive_ = primitive;
}

// Lines use whatever texture is current, sampled at 0,0; set the white one first for plain colour.
void ColoredBatch::AddLine(engine::Vector3 a, engine::Vector3 b, engine::Color color) {
  SwitchPrimitive(GL_LINES);
  vertices_.push_back(Vertex(a, 0, 0, color));
  vertices_.push_back(Vertex(b, 0, 0, color));
}

void ColoredBatch::AddTriangle(const ColoredVertex& a, const ColoredVertex& b, const ColoredVertex& c) {
  SwitchPrimitive(GL_TRIANGLES);
  vertices_.insert(vertices_.end(), {a, b, c});
}

void ColoredBatch::AddRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                           engine::Color color) {
  ColoredVertex bl = Vertex({x0, y0, 0}, u0, v0, color), br = Vertex({x1, y0, 0}, u1, v0, color);
  ColoredVertex tl = Vertex({x0, y1, 0}, u0, v1, color), tr = Vertex({x1, y1, 0}, u1, v1, color);
  // Two triangles sharing the diagonal bl-tr, six vertices in total. Both run counter-clockwise
  // with y up when x0 < x1 and y0 < y1.
  AddTriangle(bl, br, tr);
  AddTriangle(bl, tr, tl);
}

void ColoredBatch::Flush() {
  if (vertices_.empty()) return;
  // The white texture would multiply by one, so it selects the program without a fetch and needs
  // no binding below.
  ShaderProgram& program = texture_ == white_ ? plain_ : textured_;
  program.Use();
  program.SetMatrix("uViewProjection", viewProjection_.m.data());
  if (&program == &textured_) {
    program.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Respecifying the whole store lets the driver hand out fresh memory instead of waiting for
  // draws that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(ColoredVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(primitive_, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  // Emptying the list marks the run as drawn; without it the next Flush would draw these vertices
  // again.
  vertices_.clear();
}

}  // namespace frontend
