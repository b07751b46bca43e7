#pragma once
#include <memory>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/shooting/Area.h"

// Watches the ball after every kick and decides once whether it is a goal
// (and in which area) or a miss; counts the run's goals and drives the
// keeper progression and the wall request at their goal counts.
class GoalDetermine final : public engine::Behaviour {
 public:
  using GoalEvent = engine::Event<bool, Area>;
  static engine::Ref<GoalDetermine> Instance;
  static GoalEvent EventFinishShoot;

  engine::Ref<engine::GameObject> _prefabGoalSuccess;
  bool _isGoal = false;
  bool _goalCheck = false;
  engine::Ref<engine::Transform> _ball;
  engine::Ref<engine::Transform> _pointLeft, _pointRight, _pointUp, _pointDown, _pointBack;
  engine::Ref<engine::Renderer> _areaTop, _areaCornerLeft, _areaCornerRight, _areaLeft, _areaRight;
  engine::Ref<engine::Renderer> _effectTop, _effectLeft, _effectCornerLeft, _effectCornerRight, _effectRight;
  engine::Ref<engine::Transform> _poleLeft, _poleRight;
  std::shared_ptr<engine::Material> _matCenter;
  std::shared_ptr<engine::Texture2D> _centerNormal, _centerCritical;
  Area _poleArea = Area::None;
  int32_t goals = 0;
  int32_t oldgoals = 0;
  engine::Vector3 _contactPointWithPole;
  engine::Vector3 _posPrev, _posCur;
  float _count1 = 0, _count2 = 0, _count3 = 0;
  float _distance = 0;

  void reset();
  void hitPole(Area poleArea, engine::Vector3 contactPoint);
  void AdvanceToLevel();
  void setGoalSuccesIcon(Area area, engine::Vector3 position);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnShoot();
  void Miss();
  void Goal();
  void CountGoal();
  void ShowMarker(Area area, engine::Vector3 position);
  void FlashAreas();
};
