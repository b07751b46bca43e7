#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

// The defensive wall: two to six players between the ball and the near post.
class Wall final : public engine::Behaviour {
 public:
  static engine::Ref<Wall> share;

  std::vector<engine::Ref<engine::GameObject>> _bodiesEditor;  // the pool
  std::vector<engine::Ref<engine::GameObject>> _bodies;        // placed now
  engine::Ref<engine::Transform> _poleLeft, _poleRight;
  bool _isWall = false;
  std::vector<engine::Ref<engine::Renderer>> _renderers;  // one per player, with its three materials

  bool IsWall() const { return _isWall; }
  void setIsWall(bool on) { _isWall = on; }
  void SetActiveWall(bool active);
  void setWall(engine::Vector3 ballPosition);
  void setWallAlpha(bool isFront);

  // Players for a kick of this yaw (degrees).
  static int PlayersFor(float yaw);

  void Awake() override;
  void OnDestroy() override;
};
