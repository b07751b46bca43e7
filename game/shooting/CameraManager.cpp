/*
 * Places the main and back cameras around the ball, moves the main one during a shot and flies it
 * in for the intro. A reset stops the running movement, then places the cameras one frame later
 * from the ball's new position; a shot starts a single movement that lasts until the next reset.
 */
#include "game/shooting/CameraManager.h"

#include <cmath>

#include "engine/Application.h"
#include "game/shooting/Shoot.h"
#include "game/shooting/SmoothLookAt.h"

using engine::Quaternion;
using engine::Vector3;

engine::Ref<CameraManager> CameraManager::share;
engine::Event<> CameraManager::EventReset;
engine::Event<> CameraManager::EventBeginIntroMovement;
engine::Event<> CameraManager::EventEndIntroMovement;

void CameraManager::Awake() {
  share = this;
  if (_cameraMain) _cameraMainComponent = _cameraMain->GetComponent<engine::Camera>();
}

void CameraManager::Start() {
  updateCameraFOV();
  Shoot::EventShoot.Add(this, &CameraManager::OnShoot);
}

void CameraManager::OnDestroy() {
  Shoot::EventShoot.Remove(this, &CameraManager::OnShoot);
  if (share.get() == this) share.reset();
}

void CameraManager::updateCameraFOV() {
  // A square screen counts as landscape.
  isPortrait = engine::Screen::height() > engine::Screen::width();
  float fov = isPortrait ? _FOVportrait : _FOVlandscape;
  for (auto& c : _camerasMain)
    if (c && !c->orthographic()) c->setFieldOfView(fov);
  _currentFOV = fov;
}

void CameraManager::reset() {
  // The old movement must stop first, or it would go on pulling the camera away from its new
  // place.
  if (_tweenCamera) _tweenCamera->Kill();
  _tweenCamera.reset();
  if (_cameraMain)
    if (auto* look = _cameraMain->GetComponent<SmoothLookAt>()) look->target.reset();
  _isCameraMoving = false;
  updateCameraFOV();
  StartCoroutine(PlaceNextFrame());
  // Listeners run before the cameras are placed, since that waits for the next frame.
  EventReset();
}

engine::Coroutine CameraManager::PlaceNextFrame() {
  co_await engine::NextFrame();  // the ball is placed by then
  PlaceCameras();
}

void CameraManager::PlaceCameras() {
  if (!Shoot::share || !_cameraMain) return;
  Vector3 b = Shoot::share->transform()->position();
  // The yaw from the ball towards the world origin: a ball at x -10, z -10 gives atan2(10, 10), or
  // 45 degrees. A ball at the origin has no direction, and atan2 of two negative zeros would turn
  // the camera half round, so 0 is used.
  float alpha = Vector3(b.x, 0, b.z).magnitude() > 1e-5f ? std::atan2(-b.x, -b.z) : 0.0f;
  engine::Transform* cam = _cameraMain->transform();
  cam->setPosition({b.x + std::sin(alpha) * cameraMainDistanceToBall, cameraMainY,
                    b.z + std::cos(alpha) * cameraMainDistanceToBall});
  cam->setRotation(Quaternion::Euler(6, alpha * engine::Mathf::Rad2Deg, 0));
  if (_cameraBack) {
    engine::Transform* back = _cameraBack->transform();
    // Ten units past the origin on the side away from the ball: a ball at x 0, z -20 puts this
    // camera at z 10, looking back at it.
    back->setPosition({std::sin(alpha) * 10, yBackCamera, std::cos(alpha) * 10});
    back->LookAt(b);
  }
}

void CameraManager::OnShoot() {
  // The flag stays set until reset, so a second shot event before then does not restart the
  // movement.
  if (_isCameraMoving || !Shoot::share || !_cameraMain) return;
  _isCameraMoving = true;
  Vector3 b = Shoot::share->transform()->position();
  if (auto* look = _cameraMain->GetComponent<SmoothLookAt>()) look->target = Shoot::share->transform();
  _tweenCamera = engine::Tween::Move(_cameraMain->transform(), {b.x * testXZ, testY, b.z * testXZ}, 3.0f)
                     ->SetEase(engine::Ease::Linear);
  _currentFOV = _FOVportrait;
}

void CameraManager::turnOn() {
  if (_cameraMain) _cameraMain->SetActive(true);
  if (_cameraBack) _cameraBack->SetActive(false);
}

void CameraManager::turnOff() {
  if (_cameraMain) _cameraMain->SetActive(false);
  if (_cameraBack) _cameraBack->SetActive(false);
}

void CameraManager::introMovement(std::function<void()> callback, engine::Transform* target) {
  // Without a camera or target neither intro event is sent and the callback is not called.
  if (!_cameraMain || !target) return;
  EventBeginIntroMovement();
  engine::Transform* cam = _cameraMain->transform();
  cam->setRotation(Quaternion::identity());
  cam->setPosition({0, 1.5f, -60});
  Vector3 t = target->position();
  engine::Tween::Rotate(cam, target->eulerAngles(), 6.0f)->SetEase(engine::Ease::InOutQuad);
  // The path passes halfway between the start and the target at height 6: for a target at z -20
  // the middle point is at z -40.
  _tweenCamera = engine::Tween::Path(cam, {{t.x / 2, 6, (t.z - 60) / 2}, t}, 6.0f)
                     ->SetEase(engine::Ease::InOutQuad)
                     ->OnComplete([callback] {
                       EventEndIntroMovement();
                       if (callback) callback();
                     });
}
