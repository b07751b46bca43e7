#pragma once
#include <memory>

#include "engine/GameObject.h"
#include "engine/render/Material.h"

// Front view from behind the ball, or the reverse view from behind the goal
// with the keeper and the wall see-through.
class SwitchCamera final : public engine::Behaviour {
 public:
  static engine::Ref<SwitchCamera> share;

  engine::Ref<engine::GameObject> _cameraFront, _cameraBack;
  std::shared_ptr<engine::Material> _matGK1, _matGK2, _matGK3, _matNetGoal;

  bool IsFront() const { return _isFront; }
  void setIsFront(bool front);

  void Awake() override;
  void OnDestroy() override;

 private:
  bool _isFront = true;
};
