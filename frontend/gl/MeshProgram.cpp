#include "frontend/gl/MeshProgram.h"

#include "frontend/gl/Shaders.h"

namespace frontend {

MeshProgram::MeshProgram() : program_(shaders::kMeshVertex, shaders::kMeshFragment) {}

void MeshProgram::Begin(const engine::Matrix4x4& viewProjection, const DirectionalLight& light) {
  viewProjection_ = viewProjection;
  engine::Vector3 towards = light.towardsLight.normalized();
  program_.Use();
  program_.Set("uTexture", 0);
  program_.Set("uLightDirection", towards.x, towards.y, towards.z);
  program_.Set("uLightColor", light.color.r, light.color.g, light.color.b);
  program_.Set("uAmbient", light.ambient.r, light.ambient.g, light.ambient.b);
}

void MeshProgram::Draw(const GpuMesh& mesh, const engine::Matrix4x4& model, engine::Color color, GLuint texture,
                       bool lit, ClothWave wave) {
  program_.Use();
  engine::Matrix4x4 mvp = viewProjection_ * model;
  program_.SetMatrix("uMvp", mvp.m.data());
  program_.SetMatrix("uNormalMatrix", model.inverse().transpose().m.data());
  program_.Set("uColor", color.r, color.g, color.b, color.a);
  program_.Set("uLit", lit ? 1 : 0);
  program_.Set("uWave", wave.amplitude, wave.phase);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  mesh.Draw();
}

}  // namespace frontend
