#pragma once
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiRenderList.h"
#include "frontend/gl/MeshCache.h"
#include "frontend/gl/MeshProgram.h"
#include "frontend/gl/Painter2D.h"

namespace frontend {

// Draws what one camera sees into the bound framebuffer: its clear, opaque
// meshes, soft blob shadows on the ground (flat surfaces at y = 0 that take
// shadows), transparent meshes and trails back to front, debug lines, then
// world-space canvases.
class ScenePainter {
 public:
  ScenePainter(MeshProgram& meshes, ColoredBatch& batch, TextureCache& textures, Painter2D& painter);
  // `ui` gives the world-space canvases.
  void Draw(const engine::Camera& camera, const engine::UiRenderList& ui);
  // Whether the camera's clear covers the whole target of that size: then
  // nothing needs clearing before it.
  static bool ClearsWholeTarget(const engine::Camera& camera, int width, int height);
  void DropUnused() { cache_.DropUnused(); }

 private:
  struct MeshDraw {
    const GpuMesh* mesh;
    engine::Matrix4x4 model;
    std::shared_ptr<engine::Material> material;
    ClothWave wave;
  };
  // A renderer the camera sees, with its world bounds taken once a frame.
  struct Seen {
    engine::Renderer* renderer;
    engine::Bounds bounds;
    bool ground;  // flat at y = 0 and taking shadows
  };
  void Clear(const engine::Camera& camera);
  bool MeshOf(engine::Renderer& renderer, MeshDraw& out);
  void DrawMesh(const MeshDraw& d);
  void DrawShadows(const std::vector<Seen>& seen);
  void DrawTrail(const engine::TrailRenderer& trail, engine::Vector3 eye);
  void DrawDebugLines(const engine::Matrix4x4& viewProjection);

  MeshProgram& meshes_;
  ColoredBatch& batch_;
  TextureCache& textures_;
  Painter2D& painter_;
  MeshCache cache_;
  DirectionalLight light_;
  std::shared_ptr<engine::Texture2D> blob_;
};

}  // namespace frontend
