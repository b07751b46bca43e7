#include "frontend/gl/ScenePainter.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/gl/UiPainter.h"

namespace frontend {
namespace {

enum class Blend { Opaque, Alpha, Additive };

Blend BlendOf(const engine::Material& m) {
  if (m.shader().find("Additive") != std::string::npos) return Blend::Additive;
  return m.transparent() ? Blend::Alpha : Blend::Opaque;
}

void SetBlend(Blend b) {
  if (b == Blend::Opaque) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  if (b == Blend::Additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);  // see-through surfaces hide nothing behind them
}

engine::Color SurfaceColor(const engine::Material& m) {
  return m.HasProperty("_TintColor") ? m.GetColor("_TintColor") : m.color();
}

bool Lit(const engine::Material& m) {
  return BlendOf(m) != Blend::Additive && m.shader().find("Unlit") == std::string::npos;
}

// A flat renderer lying at y = 0 that takes shadows: the ground planar shadows fall on.
bool IsGround(engine::Renderer& r) {
  engine::Bounds b = r.bounds();
  return r.receiveShadows() && b.size().y < 0.05f && std::fabs(b.max().y) < 0.05f;
}

const std::shared_ptr<engine::Material>& DefaultMaterial() {
  static const auto white = std::make_shared<engine::Material>("Diffuse");
  return white;
}

}  // namespace

ScenePainter::ScenePainter(MeshProgram& meshes, ColoredBatch& batch, TextureCache& textures, Painter2D& painter)
    : meshes_(meshes), batch_(batch), textures_(textures), painter_(painter) {}

void ScenePainter::Clear(const engine::Camera& camera) {
  engine::Rect px = camera.pixelRect();
  auto x = static_cast<GLint>(px.x), y = static_cast<GLint>(px.y);
  auto w = static_cast<GLsizei>(px.width), h = static_cast<GLsizei>(px.height);
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  glClearStencil(0);
  engine::Color bg = camera.backgroundColor();
  switch (camera.clearFlags()) {
    case engine::CameraClearFlags::Skybox:
    case engine::CameraClearFlags::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case engine::CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case engine::CameraClearFlags::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);
}

bool ScenePainter::MeshOf(engine::Renderer& r, MeshDraw& out) {
  if (!dynamic_cast<engine::MeshRenderer*>(&r)) return false;
  auto* filter = r.gameObject()->GetComponent<engine::MeshFilter>();
  engine::Transform* t = r.transform();
  if (!filter || !t) return false;
  out.mesh = cache_.Get(filter->sharedMesh());
  if (!out.mesh) return false;
  out.model = engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
  out.material = r.sharedMaterial() ? r.sharedMaterial() : DefaultMaterial();
  return true;
}

void ScenePainter::DrawMesh(const MeshDraw& d) {
  SetBlend(BlendOf(*d.material));
  meshes_.Draw(*d.mesh, d.model, SurfaceColor(*d.material), textures_.Get(d.material->mainTexture()),
               Lit(*d.material));
}

void ScenePainter::DrawShadows(const std::vector<engine::Renderer*>& renderers) {
  if (std::none_of(renderers.begin(), renderers.end(), [](engine::Renderer* r) { return IsGround(*r); })) return;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  for (engine::Renderer* r : renderers) {
    MeshDraw d;
    if (r->shadowCastingMode() == engine::ShadowCastingMode::Off || IsGround(*r) || !MeshOf(*r, d)) continue;
    if (r->bounds().min().y < -0.05f) continue;  // below the ground
    meshes_.DrawPlanarShadow(*d.mesh, d.model, 0.0f, {0, 0, 0, 0.35f}, textures_.white());
  }
  glDisable(GL_BLEND);
}

void ScenePainter::DrawTrail(const engine::TrailRenderer& trail, engine::Vector3 eye) {
  const auto& points = trail.points();
  if (points.size() < 2) return;
  const auto& material = trail.sharedMaterial() ? trail.sharedMaterial() : DefaultMaterial();
  Blend blend = BlendOf(*material) == Blend::Opaque ? Blend::Alpha : BlendOf(*material);
  SetBlend(blend);
  batch_.SetTexture(textures_.Get(material->mainTexture()));
  const engine::Color color = SurfaceColor(*material);
  const size_t n = points.size();
  std::vector<ColoredVertex> left, right;
  for (size_t i = 0; i < n; ++i) {
    // Oldest first: the tail is thin and faded, the head as wide as startWidth.
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    float width = trail.endWidth() + (trail.startWidth() - trail.endWidth()) * t;
    engine::Vector3 p = points[i].position;
    engine::Vector3 along = points[std::min(i + 1, n - 1)].position - points[i > 0 ? i - 1 : 0].position;
    engine::Vector3 side = engine::Vector3::Cross(along, eye - p).normalized() * (width * 0.5f);
    engine::Color c = color;
    c.a *= t;
    left.push_back(ColoredBatch::Vertex(p - side, t, 0, c));
    right.push_back(ColoredBatch::Vertex(p + side, t, 1, c));
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    batch_.AddTriangle(left[i], right[i], right[i + 1]);
    batch_.AddTriangle(left[i], right[i + 1], left[i + 1]);
  }
  batch_.Flush();
}

void ScenePainter::DrawDebugLines(const engine::Matrix4x4& viewProjection) {
  const auto& lines = engine::DebugLines::Current();
  if (lines.empty()) return;
  batch_.Begin(viewProjection);
  batch_.SetTexture(textures_.white());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (bool depthTested : {true, false}) {
    if (depthTested)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    for (const engine::DebugLine& l : lines)
      if (l.depthTest == depthTested) batch_.AddLine(l.start, l.end, l.color);
    batch_.Flush();
  }
  glDisable(GL_BLEND);
}

void ScenePainter::Draw(const engine::Camera& camera, const engine::UiRenderList& ui) {
  Clear(camera);
  const engine::Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const engine::Vector3 eye = camera.transform() ? camera.transform()->position() : engine::Vector3{};
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  meshes_.Begin(viewProjection, light_);
  batch_.Begin(viewProjection);
  std::vector<engine::Renderer*> renderers = engine::Renderer::VisibleTo(camera);
  auto firstTransparent = std::find_if(renderers.begin(), renderers.end(), [](engine::Renderer* r) {
    auto m = r->sharedMaterial();
    return m && m->renderQueue() >= 3000;
  });
  for (auto it = renderers.begin(); it != firstTransparent; ++it) {
    MeshDraw d;
    if ((*it)->shadowCastingMode() == engine::ShadowCastingMode::ShadowsOnly || !MeshOf(**it, d)) continue;
    bool ground = IsGround(**it);
    if (ground) {
      // Marks where shadows may fall.
      glEnable(GL_STENCIL_TEST);
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    DrawMesh(d);
    if (ground) glDisable(GL_STENCIL_TEST);
  }
  DrawShadows(renderers);
  for (auto it = renderers.begin(); it != renderers.end(); ++it) {
    bool transparentPass = it >= firstTransparent;
    if (auto* trail = dynamic_cast<engine::TrailRenderer*>(*it)) {
      DrawTrail(*trail, eye);
    } else if (MeshDraw d; transparentPass && (*it)->shadowCastingMode() != engine::ShadowCastingMode::ShadowsOnly &&
                           MeshOf(**it, d)) {
      DrawMesh(d);
    }
  }
  SetBlend(Blend::Opaque);
  DrawDebugLines(viewProjection);
  glDisable(GL_DEPTH_TEST);
  bool worldCanvases = false;
  for (const engine::UiCanvasDraw& canvas : ui.canvases) {
    if (!canvas.worldSpace) continue;
    if (!worldCanvases) painter_.BeginWorld(viewProjection);
    worldCanvases = true;
    DrawCanvas(painter_, canvas);
  }
  if (worldCanvases) painter_.End();
}

}  // namespace frontend
