#include "frontend/gl/MeshProgram.h"

#include "frontend/gl/Shaders.h"

namespace frontend {

MeshProgram::MeshProgram() : program_(shaders::kMeshVertex, shaders::kMeshFragment) {}

void MeshProgram::Begin(const Mat4& viewProjection, const DirectionalLight& light) {
  viewProjection_ = viewProjection;
  light_ = light;
  light_.towardsLight = light.towardsLight.normalized();
  program_.Use();
  program_.Set("uTexture", 0);
  program_.Set("uLightDirection", light_.towardsLight.x, light_.towardsLight.y, light_.towardsLight.z);
  program_.Set("uLightColor", light.color.r, light.color.g, light.color.b);
  program_.Set("uAmbient", light.ambient.r, light.ambient.g, light.ambient.b);
}

void MeshProgram::Draw(const GpuMesh& mesh, const Mat4& model, engine::Color color, GLuint texture, bool lit) {
  program_.Use();
  Mat4 mvp = viewProjection_ * model;
  program_.SetMatrix("uMvp", mvp.data());
  program_.SetMatrix("uNormalMatrix", model.InverseTransposeOfRotationScale().data());
  program_.Set("uColor", color.r, color.g, color.b, color.a);
  program_.Set("uLit", lit ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  mesh.Draw();
}

void MeshProgram::DrawPlanarShadow(const GpuMesh& mesh, const Mat4& model, float height, engine::Color color,
                                   GLuint white) {
  // The stencil lets each pixel darken once where the flattened triangles overlap.
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -1);
  glDepthMask(GL_FALSE);
  Draw(mesh, Mat4::PlanarShadow(light_.towardsLight, height) * model, color, white, false);
  glDepthMask(GL_TRUE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_STENCIL_TEST);
}

}  // namespace frontend
