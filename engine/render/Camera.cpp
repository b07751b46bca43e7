/*
 * Converts points between world, viewport and screen, and builds the view and projection matrices.
 * Enabled cameras sit in one shared list, which main() and allCameras() filter for active ones.
 * Screen points become viewport points through the pixel rectangle, and viewport points become
 * world points through the half extent, which follows the aspect and so, unless that is set, the
 * same rectangle. Picking rays are built on this path.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& Registry() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

std::vector<Camera*> Live() {
  // Dead references go first, because the loop below dereferences each entry.
  std::erase_if(Registry(), [](const Ref<Camera>& c) { return !c; });
  std::vector<Camera*> out;
  for (auto& c : Registry())
    if (c->isActiveAndEnabled()) out.push_back(c.get());
  return out;
}

}  // namespace

Camera* Camera::main() {
  for (Camera* c : Live())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out = Live();
  // Stable, so cameras of equal depth stay in the order they were enabled.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  return out;
}

void Camera::OnEnable() { Registry().emplace_back(this); }

void Camera::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

Rect Camera::pixelRect() const {
  float w = target_ ? static_cast<float>(target_->width()) : static_cast<float>(Screen::width());
  float h = target_ ? static_cast<float>(target_->height()) : static_cast<float>(Screen::height());
  // The edges are clamped, not the size: from -0.5 to 0.5 on a width of 800 leaves 0 to 400.
  float x0 = Mathf::Clamp01(rect_.xMin()), x1 = Mathf::Clamp01(rect_.xMax());
  float y0 = Mathf::Clamp01(rect_.yMin()), y1 = Mathf::Clamp01(rect_.yMax());
  return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector2 Camera::halfExtent() const {
  float a = aspect();
  if (orthographic_) return {orthographicSize_ * a, orthographicSize_};
  // At 60 degrees this is tan(30), about 0.577, so the view is about 1.155 high one unit ahead.
  float t = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  return {t * a, t};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  Transform* t = transform();
  Vector3 p = t ? t->position() : Vector3{};
  Quaternion q = t ? t->rotation() : Quaternion::identity();
  // Applied right to left: move the camera to the origin, undo its rotation, then flip z, as
  // forward is +z in the scene. The transform's scale plays no part.
  return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Rotate(Quaternion::Inverse(q)) * Matrix4x4::Translate(-p);
}

Matrix4x4 Camera::projectionMatrix() const {
  if (!orthographic_) return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
  Vector2 h = halfExtent();
  return Matrix4x4::Ortho(-h.x, h.x, -h.y, h.y, near_, far_);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Vector2 h = halfExtent();
  float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
  Vector3 local = orthographic_ ? Vector3{nx * h.x, ny * h.y, v.z} : Vector3{nx * h.x * v.z, ny * h.y * v.z, v.z};
  Transform* t = transform();
  return t ? t->position() + t->rotation() * local : local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Transform* t = transform();
  Vector3 local = t ? Quaternion::Inverse(t->rotation()) * (world - t->position()) : world;
  Vector2 h = halfExtent();
  float sx = h.x, sy = h.y;
  if (!orthographic_) {
    // A point in the camera's plane has no projection: keep it finite.
    float z = std::fabs(local.z) < 1e-7f ? (local.z < 0 ? -1e-7f : 1e-7f) : local.z;
    // Behind the camera z is negative, so x and y come out mirrored; callers must check the
    // returned z.
    sx *= z;
    sy *= z;
  }
  return {(local.x / sx + 1) * 0.5f, (local.y / sy + 1) * 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  // An empty rectangle gives 0 instead of a division by zero.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
  // From the near plane, as a picked point would be.
  Vector3 origin = ViewportToWorldPoint({v.x, v.y, near_});
  Transform* t = transform();
  Vector3 eye = t ? t->position() : Vector3{};
  Vector3 forward = t ? t->forward() : Vector3::forward();
  // Perspective rays fan out from the eye, while orthographic ones run parallel.
  return Ray(origin, orthographic_ ? forward : origin - eye);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::Render() {
  if (target_) target_->Create();
  if (RenderBackend* b = RenderBackend::Current()) b->RenderCamera(*this);
}

}  // namespace engine
