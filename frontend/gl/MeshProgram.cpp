/*
 * Draws meshes with one of two variants of the same shader, picked by whether a texture is given.
 * Begin keeps the camera matrix and sends the light to both variants, so it must run before the
 * Draw calls that rely on them.
 */
#include "frontend/gl/MeshProgram.h"

#include "frontend/gl/Shaders.h"

namespace frontend {

MeshProgram::MeshProgram()
    : textured_(shaders::kMeshVertex, shaders::Textured(shaders::kMeshFragment, true).c_str()),
      plain_(shaders::kMeshVertex, shaders::Textured(shaders::kMeshFragment, false).c_str()) {}

void MeshProgram::SetLight(ShaderProgram& program) {
  engine::Vector3 towards = light_.towardsLight.normalized();
  // glUniform calls act on the program in use, so this comes before any Set.
  program.Use();
  program.Set("uTexture", 0);
  program.Set("uLightDirection", towards.x, towards.y, towards.z);
  program.Set("uLightColor", light_.color.r, light_.color.g, light_.color.b);
  program.Set("uAmbient", light_.ambient.r, light_.ambient.g, light_.ambient.b);
}

void MeshProgram::Begin(const engine::Matrix4x4& viewProjection, const DirectionalLight& light) {
  viewProjection_ = viewProjection;
  light_ = light;
  SetLight(plain_);
  SetLight(textured_);
}

void MeshProgram::Draw(const GpuMesh& mesh, const engine::Matrix4x4& model, engine::Color color, GLuint texture,
                       bool lit, ClothWave wave) {
  ShaderProgram& program = texture ? textured_ : plain_;
  program.Use();
  engine::Matrix4x4 mvp = viewProjection_ * model;
  program.SetMatrix("uMvp", mvp.m.data());
  // The inverse transpose keeps normals square to the surface under uneven scale: scale (2, 1, 1)
  // turns normal (1, 1, 0) into (0.5, 1, 0).
  program.SetMatrix("uNormalMatrix", model.inverse().transpose().m.data());
  program.Set("uColor", color.r, color.g, color.b, color.a);
  program.Set("uLit", lit ? 1 : 0);
  program.Set("uWave", wave.amplitude, wave.phase);
  if (texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  mesh.Draw();
}

}  // namespace frontend
