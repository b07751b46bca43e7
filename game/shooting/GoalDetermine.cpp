/*
 * Judges a kick by sampling the ball's position each frame between the shoot event and the finish
 * event. OnShoot arms the check and clears the timers; Update then waits, calls Miss or calls
 * Goal, and both of those disarm the check before raising EventFinishShoot, so one kick gives one
 * verdict. Goal picks the area from a stored post contact first and from renderer bounds second,
 * then passes it to the icon code, which counts the goal in single-player mode and starts the
 * marker and tint tweens.
 */
#include "game/shooting/GoalDetermine.h"

#include <cmath>

#include "game/analytics/PlayerStat.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameController.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/shooting/Shoot.h"
#include "game/ui/UIController.h"

using engine::Color;
using engine::Tween;
using engine::Vector3;

engine::Ref<GoalDetermine> GoalDetermine::Instance;
GoalDetermine::GoalEvent GoalDetermine::EventFinishShoot;

namespace {
constexpr const char* kTint = "_TintColor";

// Returns quietly on a null renderer, a missing material or a material without the tint property,
// so the tween callbacks can call it with whatever their captured reference yields.
void SetTintAlpha(engine::Renderer* r, float a) {
  if (!r) return;
  auto m = r->material();
  if (!m || !m->HasProperty(kTint)) return;
  Color c = m->GetColor(kTint);
  c.a = a;
  m->SetColor(kTint, c);
}

bool Contains(const engine::Ref<engine::Renderer>& r, Vector3 p) { return r && r->bounds().Contains(p); }
}  // namespace

void GoalDetermine::Awake() {
  Instance = this;
  if (_prefabGoalSuccess) _prefabGoalSuccess->SetActive(false);
}

void GoalDetermine::Start() {
  if (Shoot::share) _ball = Shoot::share->transform();
  Shoot::EventShoot.Add(this, &GoalDetermine::OnShoot);
}

void GoalDetermine::OnDestroy() {
  Shoot::EventShoot.Remove(this, &GoalDetermine::OnShoot);
  if (Instance.get() == this) Instance.reset();
}

// Keeps the highest count seen at a reset in oldgoals and leaves goals as it is. Clearing the
// check drops a kick still in flight without raising the finish event.
void GoalDetermine::reset() {
  if (goals > oldgoals) oldgoals = goals;
  _goalCheck = false;
}

// Contacts count only while a kick is being judged, and a later contact replaces an earlier one.
void GoalDetermine::hitPole(Area poleArea, Vector3 contactPoint) {
  if (!_goalCheck) return;
  _contactPointWithPole = contactPoint;
  _poleArea = poleArea;
}

void GoalDetermine::OnShoot() {
  _count1 = _count2 = _count3 = 0;
  _goalCheck = true;
  // Both positions start at the ball, so the first Update compares against the spot of the kick
  // and not against the previous shot.
  if (_ball) _posPrev = _posCur = _ball->position();
  _poleArea = Area::None;
}

void GoalDetermine::Update() {
  if (!_goalCheck || !_ball || !_pointDown) return;
  _posPrev = _posCur;
  _posCur = _ball->position();
  float dt = engine::Time::deltaTime();
  Vector3 p = _posCur;
  // In front of the goal plane two timers run side by side: one for a ball that makes no progress
  // along z, one for a ball that is too wide.
  if (p.z < _pointDown->position().z) {
    float s = Shoot::share && Shoot::share->_ball ? Shoot::share->_ball->velocity().sqrMagnitude() : 0;
    if (p.z <= _posPrev.z) {
      _count2 += dt;
      // It takes more than a second without progress to miss; a single frame of forward movement
      // restarts the timer.
      if (_count2 > 1) return Miss();
    } else {
      _count2 = 0;
      // The allowed half-width follows the squared speed, so 2 means about 1.4 units per second. A
      // ball at speed 1 gives s = 1 and a width of 4. A stalled ball keeps the width from its last
      // advancing frame.
      _distance = s >= 2 ? 10.0f : (s >= 0.3f ? 4.0f : 0.0f);
    }
    // Being outside the width is not enough: the ball must also be moving further out or have
    // nearly stopped. A fast ball at x = 11 that curls back towards the centre is therefore not
    // timed as wide.
    bool wide = std::fabs(p.x) > _distance && (std::fabs(p.x) > std::fabs(_posPrev.x) || s < 0.3f);
    if (wide) {
      _count3 += dt;
      if (_count3 > 1) return Miss();
    } else {
      _count3 = 0;
    }
    return;
  }
  // Past the plane the ball's centre must lie within the box formed by the side, top and back
  // points and the ground. Time outside it adds up over the kick, and more than one second is a
  // miss.
  bool inside = p.z <= _pointBack->position().z && p.x > _pointLeft->position().x &&
                p.x < _pointRight->position().x && p.y > 0 && p.y < _pointUp->position().y;
  if (!inside) {
    _count1 += dt;
    if (_count1 > 1) Miss();
    return;
  }
  Goal();
}

void GoalDetermine::Miss() {
  _goalCheck = false;
  EventFinishShoot(false, Area::None);
}

void GoalDetermine::Goal() {
  _count1 = 0;
  _goalCheck = false;
  Area area = Area::Normal;
  Vector3 point = _ball->position();
  // The post contact is tested before the bounds and also supplies the marker position. After that
  // the first area containing the ball wins, so the order settles overlaps, and a ball in none of
  // them stays Normal.
  if (_poleArea != Area::None) {
    area = Area::CornerLeft;  // a goal off either post
    point = _contactPointWithPole;
  } else if (Contains(_areaTop, point)) {
    area = Area::Top;
  } else if (Contains(_areaLeft, point)) {
    area = Area::Left;
  } else if (Contains(_areaRight, point)) {
    area = Area::Right;
  } else if (Contains(_areaCornerLeft, point)) {
    area = Area::CornerLeft;
  } else if (Contains(_areaCornerRight, point)) {
    area = Area::CornerRight;
  }
  // Runs before the event, so in single-player mode listeners already see the raised goal count.
  setGoalSuccesIcon(area, point);
  EventFinishShoot(true, area);
}

void GoalDetermine::setGoalSuccesIcon(Area area, Vector3 position) {
  if (GameController::Instance && GameController::Instance->gameState == GameState::SinglePlayer) CountGoal();
  ShowMarker(area, position);
  FlashAreas();
}

void GoalDetermine::CountGoal() {
  ++goals;
  UIController* ui = UIController::Instance.get();
  if (ui) ui->GoalScored();
  GoalKeeperLevel* levels = GoalKeeperLevel::share.get();
  auto level = [&](float factor, const char* title) {
    // The cast drops the fraction: a maximum level of 13 with factor 0.2 gives 2.6, which becomes
    // level 2.
    if (levels) levels->setLevel(static_cast<int>(static_cast<float>(levels->getMaxLevel()) * factor));
    if (ui) ui->setGoalkeeperLevelText(title);
  };
  auto send = [this](const char* name, const char* type) {
    Assets::Scripts::PlayerStat stat;
    stat.currentLevel = goals;
    if (type) stat.type = type;
    stat.SendEvent(name);
  };
  // The cases match the count just reached, so a step applies on that goal alone and the counts
  // between change nothing.
  switch (goals) {
    case 5: level(0.2f, "Goalkeeper: Pro"); break;
    case 7:
      if (levels) levels->wall = true;
      break;
    case 10: level(0.3f, "Goalkeeper: Veteran"); break;
    case 11:
      send("Tutorial Complete", "over_10");
      engine::PlayerPrefs::SetString("tutComplete", "true");
      break;
    case 15: level(0.55f, "Goalkeeper: All Star"); break;
    case 16:
      // The stored flag outlives the run, so this event is not sent again when a later run reaches
      // the same count.
      if (engine::PlayerPrefs::GetInt("BeatLevel15", 0) == 0) {
        send("Achievement", nullptr);
        engine::PlayerPrefs::SetInt("BeatLevel15", 1);
      }
      break;
    case 20: level(0.8f, "Goalkeeper: Ballon d'Or"); break;
    case 21:
      if (engine::PlayerPrefs::GetInt("BeatLevel20", 0) == 0) {
        send("Checkout Start", nullptr);
        engine::PlayerPrefs::SetInt("BeatLevel20", 1);
      }
      break;
    case 25: level(0.9f, "Goalkeeper: Hall of Fame"); break;
    default: break;
  }
}

void GoalDetermine::ShowMarker(Area area, Vector3 position) {
  engine::GameObject* marker = _prefabGoalSuccess.get();
  if (!marker) return;
  marker->transform()->setPosition(position);
  marker->SetActive(true);
  if (_matCenter) _matCenter->setMainTexture(area == Area::Normal || area == Area::None ? _centerNormal : _centerCritical);
  engine::Transform* t = marker->transform();
  // Stops the scale tween of an earlier goal, whose completion would otherwise hide the marker
  // partway through this one.
  Tween::KillTweensOf(t);
  t->setLocalScale({0.6f, 0.6f, 1});
  engine::Ref<engine::GameObject> ref(marker);
  Tween::Scale(t, {0.9f, 0.9f, 1}, 1.0f)->SetEase(engine::Ease::Linear)->OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
  engine::Ref<engine::Renderer> r(marker->GetComponent<engine::Renderer>());
  SetTintAlpha(r.get(), 0.5f);
  // The half-second fade in and the half-second fade out it starts add up to the one second after
  // which the scale tween hides the marker.
  Tween::Float(0.5f, 1.0f, 0.5f, [r](float a) { SetTintAlpha(r.get(), a); })
      ->SetEase(engine::Ease::InCubic)
      ->SetTarget(marker)
      ->OnComplete([r, ref] {
        if (!ref) return;
        Tween::Float(1.0f, 0.0f, 0.5f, [r](float a) { SetTintAlpha(r.get(), a); })
            ->SetEase(engine::Ease::OutCubic)
            ->SetTarget(ref.get());
      });
}

void GoalDetermine::FlashAreas() {
  std::vector<engine::Ref<engine::Renderer>> all{_effectTop, _effectLeft, _effectCornerLeft, _effectCornerRight,
                                                _effectRight};
  for (auto& e : all)
    if (e) e->setEnabled(true);
  SetTintAlpha(_effectTop.get(), 50.0f / 255);
  SetTintAlpha(_effectCornerLeft.get(), 50.0f / 255);
  engine::Ref<engine::Renderer> top = _effectTop;
  // With the delay of 0.5 and the fade of 1.5 seconds, the renderers are switched off two seconds
  // after the goal. The list is captured by value because the local one is gone by then.
  Tween::Float(50.0f / 255, 0.0f, 1.5f, [top](float a) { SetTintAlpha(top.get(), a); })
      ->SetEase(engine::Ease::Linear)
      ->SetDelay(0.5f)
      ->SetTarget(this)
      ->OnComplete([all] {
        for (auto& e : all)
          if (e) e->setEnabled(false);
      });
}

// Recreates the state a run has at seven goals, the keeper level from the fifth and the wall from
// the seventh, without passing through CountGoal. The next counted goal is the eighth.
void GoalDetermine::AdvanceToLevel() {
  goals = 7;
  if (GoalKeeperLevel* levels = GoalKeeperLevel::share.get()) {
    levels->setLevel(static_cast<int>(static_cast<float>(levels->getMaxLevel()) * 0.2f));
    levels->wall = true;
  }
  if (GameController::Instance) GameController::Instance->Reset(true);
  if (UIController::Instance) UIController::Instance->setCurrentScoreText("7");
}
