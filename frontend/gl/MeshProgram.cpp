#include "frontend/gl/MeshProgram.h"

#include "frontend/gl/Shaders.h"

#include <cmath>

namespace frontend {
namespace {

// Flattens points onto the plane y = `height` along `l` (towards the light): p - l * (p.y - height) / l.y.
engine::Matrix4x4 PlanarShadow(engine::Vector3 l, float height) {
  if (std::fabs(l.y) < 1e-4f) l.y = 1e-4f;
  engine::Matrix4x4 r = engine::Matrix4x4::identity();
  r(0, 1) = -l.x / l.y;
  r(1, 1) = 0;
  r(2, 1) = -l.z / l.y;
  r(0, 3) = l.x / l.y * height;
  r(1, 3) = height;
  r(2, 3) = l.z / l.y * height;
  return r;
}

}  // namespace

MeshProgram::MeshProgram() : program_(shaders::kMeshVertex, shaders::kMeshFragment) {}

void MeshProgram::Begin(const engine::Matrix4x4& viewProjection, const DirectionalLight& light) {
  viewProjection_ = viewProjection;
  light_ = light;
  light_.towardsLight = light.towardsLight.normalized();
  program_.Use();
  program_.Set("uTexture", 0);
  program_.Set("uLightDirection", light_.towardsLight.x, light_.towardsLight.y, light_.towardsLight.z);
  program_.Set("uLightColor", light.color.r, light.color.g, light.color.b);
  program_.Set("uAmbient", light.ambient.r, light.ambient.g, light.ambient.b);
}

void MeshProgram::Draw(const GpuMesh& mesh, const engine::Matrix4x4& model, engine::Color color, GLuint texture, bool lit) {
  program_.Use();
  engine::Matrix4x4 mvp = viewProjection_ * model;
  program_.SetMatrix("uMvp", mvp.m.data());
  program_.SetMatrix("uNormalMatrix", model.inverse().transpose().m.data());
  program_.Set("uColor", color.r, color.g, color.b, color.a);
  program_.Set("uLit", lit ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  mesh.Draw();
}

void MeshProgram::DrawPlanarShadow(const GpuMesh& mesh, const engine::Matrix4x4& model, float height, engine::Color color,
                                   GLuint white) {
  // Only ground pixels (stencil 1) darken, each once where the flattened triangles overlap.
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);
  glDepthMask(GL_FALSE);
  Draw(mesh, PlanarShadow(light_.towardsLight, height) * model, color, white, false);
  glDepthMask(GL_TRUE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_STENCIL_TEST);
}

}  // namespace frontend
