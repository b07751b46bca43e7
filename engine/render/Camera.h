#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the scene: it looks along its transform's forward axis. Screen
// points are pixels from the bottom left of the screen (or of the target
// texture); viewport points run from 0 to 1 over the camera's rectangle;
// a screen point's z is the distance in front of the camera.
class Camera : public Component {
 public:
  // The first enabled camera tagged "MainCamera" on an active object.
  static Camera* main();
  // Enabled cameras on active objects, lowest depth first (drawn first).
  static std::vector<Camera*> allCameras();

  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void setFieldOfView(float deg) { fieldOfView_ = Mathf::Clamp(deg, 0.00001f, 179.0f); }
  bool orthographic() const { return orthographic_; }
  void setOrthographic(bool on) { orthographic_ = on; }
  float orthographicSize() const { return orthographicSize_; }  // half the view height
  void setOrthographicSize(float s) { orthographicSize_ = s; }
  float nearClipPlane() const { return near_; }
  void setNearClipPlane(float n) { near_ = n; }
  float farClipPlane() const { return far_; }
  void setFarClipPlane(float f) { far_ = f; }
  // Width over height: the pixel rectangle's unless set.
  float aspect() const;
  void setAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_ = 0; }
  Rect rect() const { return rect_; }  // viewport rectangle, 0 to 1
  void setRect(Rect r) { rect_ = r; }
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float depth() const { return depth_; }
  void setDepth(float d) { depth_ = d; }
  int cullingMask() const { return cullingMask_; }
  void setCullingMask(int m) { cullingMask_ = m; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void setClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color c) { backgroundColor_ = c; }
  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void setTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

  // OpenGL conventions: view space looks down -z.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // Draws into the target texture now, through the installed renderer.
  void Render();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the view's size at one unit in front of the camera (perspective)
  // or its half size (orthographic).
  Vector2 halfExtent() const;

  float fieldOfView_ = 60;
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float near_ = 0.3f, far_ = 1000;
  float aspect_ = 0;
  Rect rect_{0, 0, 1, 1};
  float depth_ = 0;
  int cullingMask_ = ~0;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 0};
  std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
