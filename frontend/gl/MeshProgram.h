#pragma once
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "frontend/gl/GpuMesh.h"
#include "frontend/gl/ShaderProgram.h"

namespace frontend {

struct DirectionalLight {
  engine::Vector3 towardsLight{0.3f, 0.8f, -0.5f};
  engine::Color color{0.85f, 0.85f, 0.8f, 1};
  engine::Color ambient{0.35f, 0.37f, 0.42f, 1};
};

// How a cloth mesh ripples when drawn: amplitude 0 draws it still.
struct ClothWave {
  float amplitude = 0;
  float phase = 0;  // radians
};

// Draws meshes lit by one directional light.
class MeshProgram {
 public:
  MeshProgram();
  void Begin(const engine::Matrix4x4& viewProjection, const DirectionalLight& light);
  // `texture` 0: plain colour, as a white texture would give.
  void Draw(const GpuMesh& mesh, const engine::Matrix4x4& model, engine::Color color, GLuint texture, bool lit = true,
            ClothWave wave = {});

 private:
  void SetLight(ShaderProgram& program);

  ShaderProgram textured_, plain_;
  DirectionalLight light_;
  engine::Matrix4x4 viewProjection_ = engine::Matrix4x4::identity();
};

}  // namespace frontend
