#pragma once
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

// Places the main camera behind the ball and the reverse camera beyond the
// goal after every reset, glides the main camera after a kick, and keeps
// the field of view by orientation.
class CameraManager final : public engine::Behaviour {
 public:
  static engine::Ref<CameraManager> share;
  static engine::Event<> EventReset;
  static engine::Event<> EventBeginIntroMovement;
  static engine::Event<> EventEndIntroMovement;

  engine::Ref<engine::GameObject> _cameraMain, _cameraBack;
  std::vector<engine::Ref<engine::Camera>> _camerasMain;
  float _FOVportrait = 40, _FOVlandscape = 30;
  bool isPortrait = true;
  engine::Ref<engine::Camera> _cameraMainComponent;
  engine::Ref<engine::Collider> _colliderFullScreen;
  float yBackCamera = 1.0f;
  float cameraMainDistanceToBall = -5.0f;
  float cameraMainY = 1.6f;
  bool _isCameraMoving = false;
  engine::Tween::Ptr _tweenCamera;
  float testXZ = 0.8f, testY = 5.0f;
  float _currentFOV = 40;

  void reset();
  void turnOn();
  void turnOff();
  void introMovement(std::function<void()> callback, engine::Transform* target);
  void updateCameraFOV();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnShoot();
  void PlaceCameras();
  engine::Coroutine PlaceNextFrame();
};
