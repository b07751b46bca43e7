/*
 * Builds a small playable match in code and gives tests short ways to drive it and to read what it
 * reported. SetUp only clears shared services and registers the builder; the world exists once
 * Enter has loaded the scene, so the accessors, which dereference scene singletons, must not be
 * called before that. Goal and Miss raise the shot's end themselves, with no ball flight, and the
 * waits after them give the game flow time to react. Analytics events are read back from the SDK's
 * recorded list.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/AttributionSdk.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameController.h"
#include "game/MatchServices.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/shooting/ShootAI.h"
#include "game/shooting/Wall.h"
#include "game/ui/GameUiBuilder.h"
#include "game/ui/UIController.h"
#include "testkit/EngineFixture.h"

// The game scene's shooting components, as far as the match flow drives them,
// with the screens built over them; shots end by raising the goal decision's
// event as the goal decision does.
class MatchTest : public testkit::EngineTest {
 protected:
  void SetUp() override {
    MatchServices::Reset();
    MatchServices::Get().TeamName = "Brazil";
    platform::AttributionSdk::Reset();
    // The builder runs at the load, not here, so a test can call Enter again to get a newly built
    // world.
    engine::SceneManager::RegisterScene("Main", [] { BuildWorld(); });
  }

  static void BuildWorld() {
    engine::GameObject* parent = engine::GameObject::Create("BallParent");
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->transform()->SetParent(parent->transform());
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<ShootAI>()->_ball = body;
    engine::GameObject::Create("GoalDetermine")->AddComponent<GoalDetermine>();
    engine::GameObject::Create("GoalKeeperLevel")->AddComponent<GoalKeeperLevel>();
    auto* wall = engine::GameObject::Create("Wall")->AddComponent<Wall>();
    wall->_poleLeft = engine::GameObject::Create("PoleLeft")->transform();
    // The posts stand 7.32 apart, centred on x = 0.
    wall->_poleLeft->setPosition({-3.66f, 0, 0});
    wall->_poleRight = engine::GameObject::Create("PoleRight")->transform();
    wall->_poleRight->setPosition({3.66f, 0, 0});
    for (int i = 0; i < 6; ++i) {
      engine::GameObject* player = engine::GameObject::Create("WallPlayer" + std::to_string(i));
      player->SetActive(false);
      wall->_bodiesEditor.push_back(player);
    }
    // Comes last, so the objects above already exist while the screens are built.
    BuildGameUi();
  }

  void Enter() {
    engine::SceneManager::LoadScene("Main");
    Frames(2);
  }

  UIController& ui() { return *UIController::Instance; }
  GameController& game() { return *GameController::Instance; }
  int goals() { return GoalDetermine::Instance->goals; }
  bool shooting() { return Shoot::share->isShooting(); }

  void Goal() {
    // The area and point are set before the event is raised, so listeners that run during the
    // event find them in place.
    GoalDetermine::Instance->setGoalSuccesIcon(Area::Normal, {0, 1, 0});
    GoalDetermine::EventFinishShoot(true, Area::Normal);
  }
  void Miss() { GoalDetermine::EventFinishShoot(false, Area::None); }
  // Goals, each followed by its reset.
  void Goals(int n) {
    // Goals(3) plays 4.8 s of game time; zero or less plays nothing.
    for (int i = 0; i < n; ++i) {
      Goal();
      Seconds(1.6f);
    }
  }

  // A press and release of the primary pointer, one frame each.
  void Tap() {
    // A frame runs between press and release, so the two are not handled in the same frame.
    engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, {270, 480}});
    Frames(1);
    engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, {270, 480}});
    Frames(1);
  }
  // A miss, the one continue taken, and a second miss: game over is up.
  void PlayToGameOver() {
    // The tap after 2 s is what takes the continue; the waits add up to 4.7 s besides the tap's
    // two frames.
    Miss();
    Seconds(2);
    Tap();
    Seconds(1.1f);
    Miss();
    Seconds(1.6f);
  }

  static std::vector<std::string> SentNames() {
    std::vector<std::string> out;
    for (auto& s : platform::AttributionSdk::Events()) out.push_back(s.name);
    return out;
  }
  // The name must match exactly, the fragment anywhere in the payload. The default empty fragment
  // is found in any string, so leaving it out counts by name alone.
  static int SentCount(const std::string& name, const std::string& fragment = "") {
    int n = 0;
    for (auto& s : platform::AttributionSdk::Events())
      if (s.name == name && s.payload.find(fragment) != std::string::npos) ++n;
    return n;
  }
};
