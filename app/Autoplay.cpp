#include "app/Autoplay.h"

#include <cstdio>
#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "game/GameController.h"
#include "game/MatchServices.h"
#include "game/TeamFlags.h"
#include "game/dayscore/TodayHighScoreController.h"
#include "game/scene/ScriptedPlayer.h"
#include "game/shooting/CameraManager.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/Shoot.h"
#include "game/shooting/Wall.h"
#include "game/ui/UIController.h"

namespace app {
namespace {

constexpr int kSecond = 60;  // frames

bool ReadyToKick() {
  UIController* ui = UIController::Instance.get();
  Shoot* ball = Shoot::share.get();
  return ui && ball && ball->isShooting() && !ball->_isShoot && !ui->IsContinueScreenShown() &&
         !ui->IsGameOverShown() && !(ui->canvasGoalScreen && ui->canvasGoalScreen->activeSelf());
}

// A kick at a spot of the goal mouth; the seeded draws make some of them miss.
ScriptedPlayer::Kick DrawKick() {
  ScriptedPlayer::Kick kick;
  kick.aim = {engine::Random::Range(-3.3f, 3.3f), engine::Random::Range(0.3f, 2.3f), 0};
  kick.curlPixels = engine::Random::Range(-30.0f, 30.0f);
  return kick;
}

}  // namespace

bool Autoplay::FramesUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    frame_();
  }
  return done();
}

void Autoplay::Tap() {
  engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, {270, 480}});
  frame_();
  engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, {270, 480}});
  frame_();
}

int Autoplay::Run(int kicks) {
  // The start-up runs to the menu; the menu's play button enters the game.
  FramesUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 60 * kSecond);
  // The player's own team when the record has one, else a team of the seed.
  auto& teams = TeamFlags::countries();
  if (MatchServices::Get().PlayerTeamName().empty())
    MatchServices::Get().TeamName =
        teams[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(teams.size())))].Name;
  engine::SceneManager::LoadScene("Main");
  if (!FramesUntil([] { return GameController::Instance && ReadyToKick(); }, 10 * kSecond)) {
    std::printf("autoplay: the game scene did not become playable\n");
    return 1;
  }
  std::printf("team=%s keeper_level_start=%s\n", MatchServices::Get().PlayerTeamName().c_str(),
              UIController::Instance->GoalkeeperLevelText().c_str());

  int goalsScored = 0, misses = 0, continues = 0, gameOvers = 0, wallFrom = 0;
  bool lastDecided = false;
  bool outcome = false;
  Area area = Area::None;
  auto token = GoalDetermine::EventFinishShoot.Add(
      [&](bool isGoal, Area where) {
        lastDecided = true;
        outcome = isGoal;
        area = where;
      },
      nullptr);
  for (int n = 1; n <= kicks; ++n) {
    if (!FramesUntil(ReadyToKick, 15 * kSecond)) {
      std::printf("autoplay: kick %d could not be taken\n", n);
      GoalDetermine::EventFinishShoot.Remove(token);
      return 1;
    }
    FramesUntil([] { return false; }, 3);  // the cameras settle a frame after the placement
    engine::ScriptedInput input;
    ScriptedPlayer player(*Shoot::share, *CameraManager::share->_cameraMainComponent);
    for (auto& events : player.Plan(DrawKick())) input.Queue(events);
    lastDecided = false;
    if (!FramesUntil([&] { return lastDecided; }, 20 * kSecond)) {
      std::printf("autoplay: kick %d was never decided\n", n);
      GoalDetermine::EventFinishShoot.Remove(token);
      return 1;
    }
    const int goals = GoalDetermine::Instance->goals;
    std::printf("kick %d: %s area=%s score=%d best=%d keeper=%s\n", n, outcome ? "goal" : "miss", AreaName(area), goals,
                engine::PlayerPrefs::GetInt("HS"), UIController::Instance->GoalkeeperLevelText().c_str());
    if (outcome) {
      ++goalsScored;
      FramesUntil([] { return false; }, 2);
      if (!wallFrom && Wall::share && Wall::share->IsWall()) wallFrom = goals;
      continue;
    }
    ++misses;
    FramesUntil([] { return false; }, 2);
    UIController* ui = UIController::Instance.get();
    if (ui->IsContinueScreenShown()) {
      FramesUntil([] { return false; }, kSecond);  // a player reads the offer, then taps
      Tap();
      ++continues;
      std::printf("continue: run goes on at score=%d\n", GoalDetermine::Instance->goals);
      continue;
    }
    if (!FramesUntil([] { return UIController::Instance->IsGameOverShown(); }, 3 * kSecond)) {
      std::printf("autoplay: game over did not open after kick %d\n", n);
      GoalDetermine::EventFinishShoot.Remove(token);
      return 1;
    }
    ++gameOvers;
    std::printf("game over: score=%s best=%s today=%s\n", ui->GameOverScoreText().c_str(),
                ui->GameOverHighScoreText().c_str(), ui->TodayHighScoreTextGameOver().c_str());
    if (n < kicks) {
      FramesUntil([] { return false; }, kSecond);
      ui->StartSinglePlayerGame(true);  // PLAY AGAIN
    }
  }
  GoalDetermine::EventFinishShoot.Remove(token);
  const int today = TodayHighScoreController::Instance ? TodayHighScoreController::Instance->TodaysHighScore() : 0;
  std::printf("summary: kicks=%d goals=%d misses=%d continues=%d game_overs=%d best=%d today=%d wall_from=%d\n", kicks,
              goalsScored, misses, continues, gameOvers, engine::PlayerPrefs::GetInt("HS"), today, wallFrom);
  return 0;
}

}  // namespace app
