/*
 * Turns the renderers a camera sees into GL draws, with Draw running the other steps in a fixed
 * order. MeshOf gathers mesh, matrix, material and ripple into a MeshDraw, which DrawMesh hands to
 * the mesh program; shadows, trails and debug lines go through the shared batch. The steps are
 * tied together by GL state: opaque meshes fill the depth buffer, ground meshes also write 1 to
 * the stencil buffer, and the shadow pass tests against both. A step that changes blending, depth
 * writes or the stencil test must leave them as the next step expects.
 */
#include "frontend/gl/ScenePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Cloth.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/gl/UiPainter.h"

namespace frontend {
namespace {

enum class Blend { Opaque, Alpha, Additive };

// A flag in a steady breeze: its free edge ripples up to 0.15 (in the
// object's units along the normal), one and a half waves a second.
constexpr float kClothAmplitude = 0.15f;
// About 9.42 radians a second.
constexpr float kClothSpeed = 1.5f * 2 * engine::Mathf::PI;

// The shader name is checked first, so an additive material stays additive whatever transparent()
// says.
Blend BlendOf(const engine::Material& m) {
  if (m.shader().find("Additive") != std::string::npos) return Blend::Additive;
  return m.transparent() ? Blend::Alpha : Blend::Opaque;
}

// Also switches depth writes, so after a see-through draw the caller must set Opaque before
// anything that has to write depth.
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
bool IsGround(const engine::Renderer& r, const engine::Bounds& b) {
  // The tolerance lets a thin slab from y = -0.04 to 0 count as ground, while one 0.1 thick does
  // not.
  return r.receiveShadows() && b.size().y < 0.05f && std::fabs(b.max().y) < 0.05f;
}

// A round shadow, dark in the middle and fading to nothing at the rim.
std::shared_ptr<engine::Texture2D> BlobTexture() {
  const int size = 64;
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size) * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Pixel centres mapped to -1..1: column 0 gives -0.984 and column 32 gives 0.016.
      float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      // Halfway to the rim, r = 0.5 gives 0.75, stored as 191. The colour bytes stay 0, so only
      // alpha shapes the blob.
      float a = r >= 1 ? 0 : 1 - r * r;
      rgba[static_cast<size_t>(y * size + x) * 4 + 3] = static_cast<uint8_t>(a * 255);
    }
  auto t = std::make_shared<engine::Texture2D>();
  t->SetPixels(size, size, std::move(rgba));
  return t;
}

const std::shared_ptr<engine::Material>& DefaultMaterial() {
  static const auto white = std::make_shared<engine::Material>("Diffuse");
  return white;
}

}  // namespace

ScenePainter::ScenePainter(MeshProgram& meshes, ColoredBatch& batch, TextureCache& textures, Painter2D& painter)
    : meshes_(meshes), batch_(batch), textures_(textures), painter_(painter), blob_(BlobTexture()) {}

bool ScenePainter::ClearsWholeTarget(const engine::Camera& camera, int width, int height) {
  // Truncates as Clear does, so both agree on what the whole target is: a width of 1919.6 counts
  // as 1919 and does not cover 1920.
  engine::Rect px = camera.pixelRect();
  bool whole = static_cast<GLint>(px.x) == 0 && static_cast<GLint>(px.y) == 0 &&
               static_cast<GLsizei>(px.width) == width && static_cast<GLsizei>(px.height) == height;
  return whole && (camera.clearFlags() == engine::CameraClearFlags::Skybox ||
                   camera.clearFlags() == engine::CameraClearFlags::SolidColor);
}

void ScenePainter::Clear(const engine::Camera& camera) {
  engine::Rect px = camera.pixelRect();
  auto x = static_cast<GLint>(px.x), y = static_cast<GLint>(px.y);
  auto w = static_cast<GLsizei>(px.width), h = static_cast<GLsizei>(px.height);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);  // the bound target's, as Bind set it
  // Left in place afterwards, so the draws that follow land in the camera's rectangle.
  glViewport(x, y, w, h);
  // A clear of the whole target needs no scissor, and then is the
  // rasteriser's fast clear instead of a drawn rectangle.
  bool whole = x == 0 && y == 0 && w == viewport[2] && h == viewport[3] && viewport[0] == 0 && viewport[1] == 0;
  if (whole)
    glDisable(GL_SCISSOR_TEST);
  else
    glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // glClear obeys the depth mask; with writes still off, the depth buffer would keep its old
  // contents.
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
      // Colour from earlier cameras stays, but their depth and ground marks go.
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case engine::CameraClearFlags::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);
}

// False means there is no mesh to draw, and `out` may then be only partly filled.
bool ScenePainter::MeshOf(engine::Renderer& r, MeshDraw& out) {
  if (!dynamic_cast<engine::MeshRenderer*>(&r)) return false;
  auto* filter = r.gameObject()->GetComponent<engine::MeshFilter>();
  engine::Transform* t = r.transform();
  if (!filter || !t) return false;
  out.mesh = cache_.Get(filter->sharedMesh());
  if (!out.mesh) return false;
  out.model = engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
  // Never null after this, which DrawMesh relies on when it dereferences the material.
  out.material = r.sharedMaterial() ? r.sharedMaterial() : DefaultMaterial();
  // Without an enabled Cloth the wave keeps its default amplitude of 0 and the mesh is drawn
  // still.
  if (auto* cloth = r.gameObject()->GetComponent<engine::Cloth>(); cloth && cloth->enabled())
    out.wave = {kClothAmplitude, engine::Time::time() * kClothSpeed};
  return true;
}

void ScenePainter::DrawMesh(const MeshDraw& d) {
  SetBlend(BlendOf(*d.material));
  GLuint texture = textures_.Get(d.material->mainTexture());
  // Passing 0 for the white texture picks the variant without a texture fetch, with the same
  // result.
  meshes_.Draw(*d.mesh, d.model, SurfaceColor(*d.material), texture == textures_.white() ? 0 : texture,
               Lit(*d.material), d.wave);
}

void ScenePainter::DrawShadows(const std::vector<Seen>& seen) {
  // With no ground in view nothing has marked the stencil buffer for this camera, so there is
  // nowhere for a blob to land.
  if (std::none_of(seen.begin(), seen.end(), [](const Seen& s) { return s.ground; })) return;
  // Ground pixels carry stencil 1; blobs land there only.
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glEnable(GL_BLEND);
  // Darkens colour only: the factors GL_ZERO and GL_ONE leave the target's alpha as it was.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The blobs lie at y = 0 like the ground, so they are pulled slightly nearer in depth to win the
  // test against it without flicker.
  glPolygonOffset(-1, -1);
  glDepthMask(GL_FALSE);
  batch_.SetTexture(textures_.Get(blob_));
  const engine::Vector3 l = light_.towardsLight.normalized();
  for (const Seen& s : seen) {
    engine::Renderer* r = s.renderer;
    if (r->shadowCastingMode() == engine::ShadowCastingMode::Off || s.ground ||
        !dynamic_cast<engine::MeshRenderer*>(r))
      continue;
    const engine::Bounds& b = s.bounds;
    if (b.min().y < -0.05f) continue;  // below the ground
    // Under the caster, pushed away from the light by its height, fainter the higher it is.
    float height = b.center.y;
    // With the light towards (0.3, 0.8, -0.5), a caster centred 2 above the ground has its blob
    // moved by -0.75 in x and 1.25 in z. The floor of 0.1 keeps a light near the horizon from
    // throwing the blob endlessly far.
    engine::Vector3 c{b.center.x - l.x / std::max(l.y, 0.1f) * height, 0,
                      b.center.z - l.z / std::max(l.y, 0.1f) * height};
    // Wider than the caster, since the blob fades out towards its rim.
    float rx = b.extents.x * 1.3f, rz = b.extents.z * 1.3f;
    // Alpha is 0.55 for a caster resting on the ground and 0.275 for one whose underside is 2
    // above it.
    engine::Color shade{0, 0, 0, 0.55f / (1 + 0.5f * std::max(0.0f, b.min().y))};
    auto v = [&](float dx, float dz, float u, float w) {
      return ColoredBatch::Vertex({c.x + dx, 0, c.z + dz}, u, w, shade);
    };
    batch_.AddTriangle(v(-rx, -rz, 0, 0), v(-rx, rz, 0, 1), v(rx, rz, 1, 1));
    batch_.AddTriangle(v(-rx, -rz, 0, 0), v(rx, rz, 1, 1), v(rx, -rz, 1, 0));
  }
  // The blobs must be drawn while the stencil, blend and offset state above still holds.
  batch_.Flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
}

// Builds a ribbon with two vertices per point, set apart sideways so that its flat side faces
// `eye`.
void ScenePainter::DrawTrail(const engine::TrailRenderer& trail, engine::Vector3 eye) {
  const auto& points = trail.points();
  // One point makes no segment, and would also divide by n - 1 = 0 below.
  if (points.size() < 2) return;
  const auto& material = trail.sharedMaterial() ? trail.sharedMaterial() : DefaultMaterial();
  // The tail fades through alpha, which opaque drawing would ignore.
  Blend blend = BlendOf(*material) == Blend::Opaque ? Blend::Alpha : BlendOf(*material);
  SetBlend(blend);
  batch_.SetTexture(textures_.Get(material->mainTexture()));
  const engine::Color color = SurfaceColor(*material);
  const size_t n = points.size();
  std::vector<ColoredVertex> left, right;
  for (size_t i = 0; i < n; ++i) {
    // Oldest first: the tail is thin and faded, the head as wide as startWidth.
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // With endWidth 0, startWidth 0.4 and five points, the third has t = 0.5 and a width of 0.2.
    float width = trail.endWidth() + (trail.startWidth() - trail.endWidth()) * t;
    engine::Vector3 p = points[i].position;
    // Taken from the neighbours on both sides, so the ribbon bends smoothly; at the ends the point
    // itself stands in for the missing one.
    engine::Vector3 along = points[std::min(i + 1, n - 1)].position - points[i > 0 ? i - 1 : 0].position;
    // Square to both the trail and the line of sight, which turns the ribbon to the camera.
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
  // Drawn now, because the next renderer sets its own blending and must come after this trail.
  batch_.Flush();
}

void ScenePainter::DrawDebugLines(const engine::Matrix4x4& viewProjection) {
  const auto& lines = engine::DebugLines::Current();
  if (lines.empty()) return;
  batch_.Begin(viewProjection);
  batch_.SetTexture(textures_.white());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Tested lines go first, so the untested ones end up on top of them and of the scene.
  for (bool depthTested : {true, false}) {
    if (depthTested)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    for (const engine::DebugLine& l : lines)
      if (l.depthTest == depthTested) batch_.AddLine(l.start, l.end, l.color);
    // The depth test applies when the batch is drawn, so each group is flushed before the setting
    // changes.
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
  std::vector<Seen> seen;
  seen.reserve(renderers.size());
  for (engine::Renderer* r : renderers) {
    // Kept in the same order as `renderers`, as the opaque loop looks up `ground` by index.
    engine::Bounds b = r->bounds();
    seen.push_back({r, b, IsGround(*r, b)});
  }
  // From the first renderer with a queue of 3000 or more, the rest of the list counts as
  // transparent, so the split relies on VisibleTo listing lower queues first. A renderer without a
  // material does not start that part.
  auto firstTransparent = std::find_if(renderers.begin(), renderers.end(), [](engine::Renderer* r) {
    auto m = r->sharedMaterial();
    return m && m->renderQueue() >= 3000;
  });
  for (auto it = renderers.begin(); it != firstTransparent; ++it) {
    MeshDraw d;
    if ((*it)->shadowCastingMode() == engine::ShadowCastingMode::ShadowsOnly || !MeshOf(**it, d)) continue;
    bool ground = seen[static_cast<size_t>(it - renderers.begin())].ground;
    if (ground) {
      // Marks where shadows may fall.
      glEnable(GL_STENCIL_TEST);
      // Only pixels that pass the depth test are marked. An object drawn later over the ground
      // keeps the mark, but it is nearer, so the depth test hides the blob there.
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    DrawMesh(d);
    if (ground) glDisable(GL_STENCIL_TEST);
  }
  // After the opaque meshes, whose depth hides blobs behind them, and before the transparent ones,
  // which blend over the shadows.
  DrawShadows(seen);
  // Walks the whole list again because trails in the opaque part were skipped above; opaque meshes
  // are passed over here.
  for (auto it = renderers.begin(); it != renderers.end(); ++it) {
    bool transparentPass = it >= firstTransparent;
    if (auto* trail = dynamic_cast<engine::TrailRenderer*>(*it)) {
      DrawTrail(*trail, eye);
    } else if (MeshDraw d; transparentPass && (*it)->shadowCastingMode() != engine::ShadowCastingMode::ShadowsOnly &&
                           MeshOf(**it, d)) {
      DrawMesh(d);
    }
  }
  // Turns depth writes back on and blending off after the last see-through draw.
  SetBlend(Blend::Opaque);
  DrawDebugLines(viewProjection);
  glDisable(GL_DEPTH_TEST);
  bool worldCanvases = false;
  for (const engine::UiCanvasDraw& canvas : ui.canvases) {
    if (!canvas.worldSpace) continue;
    // Begun at the first world-space canvas only, and ended below only if there was one.
    if (!worldCanvases) painter_.BeginWorld(viewProjection);
    worldCanvases = true;
    DrawCanvas(painter_, canvas);
  }
  if (worldCanvases) painter_.End();
}

}  // namespace frontend
