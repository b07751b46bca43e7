/*
 * Drives the game with a scripted player as one long coroutine. Start launches Play, which waits
 * for the menu, loads "Main" and then, for each kick, waits until ReadyToKick holds, queues
 * planned input events and waits for GoalDetermine's event to report the result. Waits on the
 * game's state go through FramesUntil with a frame limit, so none of them can run forever. The
 * event handler writes to local variables of Play, so the subscription must end before they do.
 */
#include "app/Autoplay.h"

#include <cstdio>
#include <string>

#include "app/PlayState.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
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

// Limits are counted in frames, so they are seconds only at 60 frames per second; 15 * kSecond is
// 900 frames whatever the frame length.
constexpr int kSecond = 60;  // frames

// A kick at a spot of the goal mouth; the seeded draws make some of them miss.
ScriptedPlayer::Kick DrawKick() {
  ScriptedPlayer::Kick kick;
  // Braces evaluate their elements left to right, so x is drawn before y and a seed repeats its
  // kicks; as arguments of a plain function call the draws would have no fixed order.
  kick.aim = {engine::Random::Range(-3.3f, 3.3f), engine::Random::Range(0.3f, 2.3f), 0};
  kick.curlPixels = engine::Random::Range(-30.0f, 30.0f);
  return kick;
}

}  // namespace

Autoplay* Autoplay::Begin(int kicks) {
  engine::GameObject* go = engine::GameObject::Create("Autoplay");
  // Play itself loads "Main", and the object that carries the coroutine has to survive that load.
  engine::DontDestroyOnLoad(go);
  Autoplay* player = go->AddComponent<Autoplay>();
  player->kicks_ = kicks;
  return player;
}

void Autoplay::Start() { StartCoroutine(Play()); }

engine::Coroutine Autoplay::FramesUntil(std::function<bool()> done, int limit, bool& met) {
  // The condition is tested before each wait, so one that already holds costs no frame.
  for (int i = 0; i < limit && !done(); ++i) co_await engine::NextFrame();
  // Asked once more after the loop, so a condition that comes true on the last allowed frame still
  // counts; `done` must therefore bear being called repeatedly.
  met = done();
}

engine::Coroutine Autoplay::Frames(int count) {
  for (int i = 0; i < count; ++i) co_await engine::NextFrame();
}

engine::Coroutine Autoplay::Tap() {
  // Press and release are pushed a frame apart at the same point, so they do not fall into one
  // frame.
  engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, {270, 480}});
  co_await engine::NextFrame();
  engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, {270, 480}});
  co_await engine::NextFrame();
}

void Autoplay::Finish(int code) { engine::Application::Quit(code); }

engine::Coroutine Autoplay::Play() {
  bool met = false;
  // The start-up runs to the menu; the menu's play button enters the game.
  co_await FramesUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 60 * kSecond, met);
  // The player's own team when the record has one, else a team of the seed.
  auto& teams = TeamFlags::countries();
  if (MatchServices::Get().PlayerTeamName().empty())
    MatchServices::Get().TeamName =
        teams[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(teams.size())))].Name;
  engine::SceneManager::LoadScene("Main");
  co_await FramesUntil([] { return GameController::Instance && ReadyToKick(); }, 10 * kSecond, met);
  if (!met) {
    std::printf("autoplay: the game scene did not become playable\n");
    Finish(1);
    co_return;
  }
  std::printf("team=%s keeper_level_start=%s\n", MatchServices::Get().PlayerTeamName().c_str(),
              UIController::Instance->GoalkeeperLevelText().c_str());

  int goalsScored = 0, misses = 0, continues = 0, gameOvers = 0, wallFrom = 0;
  bool lastDecided = false;
  bool outcome = false;
  Area area = Area::None;
  // The handler captures Play's locals by reference: lastDecided ends the wait below, outcome and
  // area feed the kick's line.
  auto token = GoalDetermine::EventFinishShoot.Add(
      [&](bool isGoal, Area where) {
        lastDecided = true;
        outcome = isGoal;
        area = where;
      },
      this);
  // Its destructor removes the handler on each way out of Play, the early co_return paths
  // included. Being declared after the captured variables, it is destroyed before them.
  struct Unsubscribe {
    uint64_t token;
    ~Unsubscribe() { GoalDetermine::EventFinishShoot.Remove(token); }
  } unsubscribe{token};
  for (int n = 1; n <= kicks_; ++n) {
    co_await FramesUntil(ReadyToKick, 15 * kSecond, met);
    if (!met) {
      std::printf("autoplay: kick %d could not be taken\n", n);
      Finish(1);
      co_return;
    }
    co_await Frames(3);  // the cameras settle a frame after the placement
    engine::ScriptedInput input;
    ScriptedPlayer player(*Shoot::share, *CameraManager::share->_cameraMainComponent);
    for (auto& events : player.Plan(DrawKick())) input.Queue(events);
    // Without this reset the previous kick's decision would end the wait at once.
    lastDecided = false;
    co_await FramesUntil([&] { return lastDecided; }, 20 * kSecond, met);
    if (!met) {
      std::printf("autoplay: kick %d was never decided\n", n);
      Finish(1);
      co_return;
    }
    const int goals = GoalDetermine::Instance->goals;
    std::printf("kick %d: %s area=%s score=%d best=%d keeper=%s\n", n, outcome ? "goal" : "miss", AreaName(area), goals,
                engine::PlayerPrefs::GetInt("HS"), UIController::Instance->GoalkeeperLevelText().c_str());
    if (outcome) {
      ++goalsScored;
      co_await Frames(2);
      // Zero means no wall seen yet, so only the first score with a wall is kept: a wall first
      // found at score 5 gives wall_from=5, whatever follows.
      if (!wallFrom && Wall::share && Wall::share->IsWall()) wallFrom = goals;
      continue;
    }
    ++misses;
    co_await Frames(2);
    UIController* ui = UIController::Instance.get();
    // A miss leads either to the continue offer, looked for after two frames, or to game over,
    // which gets up to 180 more.
    if (ui->IsContinueScreenShown()) {
      co_await Frames(kSecond);  // a player reads the offer, then taps
      co_await Tap();
      ++continues;
      std::printf("continue: run goes on at score=%d\n", GoalDetermine::Instance->goals);
      continue;
    }
    co_await FramesUntil([] { return UIController::Instance->IsGameOverShown(); }, 3 * kSecond, met);
    if (!met) {
      std::printf("autoplay: game over did not open after kick %d\n", n);
      Finish(1);
      co_return;
    }
    ++gameOvers;
    // Fetched again because frames have passed since the pointer was read.
    ui = UIController::Instance.get();
    std::printf("game over: score=%s best=%s today=%s\n", ui->GameOverScoreText().c_str(),
                ui->GameOverHighScoreText().c_str(), ui->TodayHighScoreTextGameOver().c_str());
    // No restart after the last kick, so the game over screen stays up until the run ends.
    if (n < kicks_) {
      co_await Frames(kSecond);
      UIController::Instance->StartSinglePlayerGame(true);  // PLAY AGAIN
    }
  }
  const int today = TodayHighScoreController::Instance ? TodayHighScoreController::Instance->TodaysHighScore() : 0;
  std::printf("summary: kicks=%d goals=%d misses=%d continues=%d game_overs=%d best=%d today=%d wall_from=%d\n", kicks_,
              goalsScored, misses, continues, gameOvers, engine::PlayerPrefs::GetInt("HS"), today, wallFrom);
  co_await Frames(kSecond);  // the last kick's banner and screens show before the run ends
  Finish(0);
}

}  // namespace app
