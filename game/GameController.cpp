/*
 * Drives a run from shot to shot. The end of a shot arrives through GoalDetermine's finish event;
 * OnShootFinished scores it or closes the run, and a delayed task then calls Reset. Shoot's
 * new-turn event turns shooting on and, in a versus match, advances the round. StartGame clears
 * the goals and the continue mark, while ContinueGame sets the mark and leaves the goals alone.
 * The other components are reached through shared references that may be empty, so they are tested
 * before use.
 */
#include "game/GameController.h"

#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/MatchServices.h"
#include "game/TeamFlags.h"
#include "game/analytics/PlayerStat.h"
#include "game/dayscore/TodayHighScoreController.h"
#include "game/shooting/CameraManager.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/GoalKeeperHorizontalFly.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/shooting/ShootAI.h"
#include "game/shooting/ShotReset.h"
#include "game/shooting/SlowMotion.h"
#include "game/shooting/Wall.h"
#include "game/support/RunAfter.h"
#include "game/ui/GoalText.h"
#include "game/ui/UIController.h"

using engine::PlayerPrefs;

engine::Ref<GameController> GameController::Instance;

namespace {
constexpr const char* kRateShownKey = "IsRateDialogShownAfterInstallation";

int Goals() { return GoalDetermine::Instance ? GoalDetermine::Instance->goals : 0; }

void SetShooting(bool on) {
  if (Shoot::share) Shoot::share->setIsShooting(on);
}
}  // namespace

// The first controller keeps the Instance slot. A later one destroys its own game object and
// returns before touching the UI, and the check in OnEnable keeps it from subscribing, so a shot
// is not handled twice.
void GameController::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
  gameState = GameState::SinglePlayer;
  if (UIController* ui = UIController::Instance.get()) {
    ui->ShowTopBar();
    ui->StartGame(false, false);
  }
}

void GameController::OnEnable() {
  if (Instance.get() != this) return;
  GoalDetermine::EventFinishShoot.Add(this, &GameController::OnShootFinished);
  Shoot::EventDidPrepareNewTurn.Add(this, &GameController::OnNewTurn);
}

void GameController::OnDisable() {
  GoalDetermine::EventFinishShoot.Remove(this, &GameController::OnShootFinished);
  Shoot::EventDidPrepareNewTurn.Remove(this, &GameController::OnNewTurn);
}

void GameController::OnDestroy() {
  // Drops the delayed Reset that OnShootFinished schedules with this object as its owner.
  RunAfter::removeTasks(this);
  if (Instance.get() == this) Instance.reset();
}

void GameController::Start() { StartCoroutine(FirstFrame()); }

engine::Coroutine GameController::FirstFrame() {
  co_await engine::WaitForEndOfFrame();
  // This level holds until the next setLevel call, such as the one in StartGame, which puts the
  // keeper at 0.
  if (GoalKeeperLevel::share) GoalKeeperLevel::share->setLevel(initialGKLevel);
  DressTeamFlag();
  if (FTUE) FTUE->SetActive(true);
}

// A team, flag or material that is missing is reported and that part left
// undressed: the run plays on without it.
void GameController::DressTeamFlag() {
  const std::string team = MatchServices::Get().PlayerTeamName();
  TeamFlags::WcCountry* entry = TeamFlags::GetWcCountry(team);
  if (!entry) {
    engine::Debug::LogError("Team not in the table of teams: \"" + team + "\"; the pitch keeps its flags");
    return;
  }
  TeamFlags::WcCountry country(team, entry->Code);
  const std::string escaped = TeamFlags::WcCountry::EscapeDataString(team);
  auto material = engine::Resources::Load<engine::Material>("CountryMat/" + escaped);
  if (!material)
    engine::Debug::LogError("Could not find material for " + team + " at path CountryMat/" + escaped);
  engine::Debug::Log(team);
  flagSprite = engine::Resources::Load<engine::Sprite>("Country/" + escaped);
  // One material is loaded, given the flag texture and shared by the renderers found under the
  // tag, so they all show the same flag. Without a flag sprite the material is left unassigned.
  if (material) {
    if (country.Flag) {
      material->setMainTexture(TextureFromSprite(*country.Flag));
      for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Flag"))
        if (auto* r = go->GetComponent<engine::Renderer>()) r->setSharedMaterial(material);
    } else {
      engine::Debug::LogError("No flag sprite for " + team + "; the pitch keeps its flags");
    }
  }
  if (!flagSprite) {
    engine::Debug::LogError("Could not find flag sprite for " + team + " at path Country/" + escaped);
    return;
  }
  engine::Debug::Log(flagSprite->name);
  if (flagGameCanvas) flagGameCanvas->setSprite(flagSprite);
  if (flagGameOverCanvas) flagGameOverCanvas->setSprite(flagSprite);
}

// Copies the sprite's rectangle out of its source texture into a new texture of just that size,
// four bytes a pixel. With a rectangle at (10, 20) in a source 64 pixels wide, target pixel (0, 0)
// is read from byte (20 * 64 + 10) * 4 = 5160. A sprite with no source texture gives the new
// texture as it was constructed.
std::shared_ptr<engine::Texture2D> GameController::TextureFromSprite(const engine::Sprite& sprite) {
  const int w = static_cast<int>(sprite.rect.width), h = static_cast<int>(sprite.rect.height);
  auto out = std::make_shared<engine::Texture2D>(w, h);
  if (!sprite.texture) return out;
  const engine::Texture2D& src = *sprite.texture;
  const int x0 = static_cast<int>(sprite.rect.x), y0 = static_cast<int>(sprite.rect.y);
  auto& dst = out->mutablePixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = x0 + x, sy = y0 + y;
      // A rectangle may reach past the source; those pixels are skipped and keep the value the new
      // texture started with.
      if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) continue;
      size_t from = (static_cast<size_t>(sy) * static_cast<size_t>(src.width()) + static_cast<size_t>(sx)) * 4;
      size_t to = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      for (size_t c = 0; c < 4; ++c) dst[to + c] = src.pixels()[from + c];
    }
  return out;
}

// Begins a run from zero. The restart flag outranks rematch when the event type is chosen, so
// rematch counts only when restart is false.
void GameController::StartGame(bool restart, bool rematch) {
  Assets::Scripts::PlayerStat stat;
  if (restart) {
    // Has to come before the goals are zeroed below, because the check reads the goals of the run
    // that just ended.
    CheckToShowRateDialogShownAfterInstallation();
    stat.type = "restart";
  } else {
    stat.type = rematch ? "rematch" : "new_game";
  }
  stat.game_mode = "singleplayer";
  if (GoalDetermine::Instance) GoalDetermine::Instance->goals = 0;
  UIController* ui = UIController::Instance.get();
  if (ui) {
    ui->setGoalkeeperLevelText("Goalkeeper: Rookie");
    ui->setCurrentScoreText("0");
    ui->setHighScoreText(std::to_string(PlayerPrefs::GetInt("HS")));
  }
  // Runs after goals was set to 0, so both counters start the run equal.
  if (GoalDetermine::Instance) GoalDetermine::Instance->oldgoals = GoalDetermine::Instance->goals;
  continueUsedThisCycle = false;
  if (ui) ui->EnableAdvanceRewarded();
  // In this event end_state carries the team name; the completion event in OnShootFinished sends
  // it empty.
  stat.end_state = MatchServices::Get().PlayerTeamName();
  stat.SendEvent("View");
  // Also takes down a wall left standing from the previous run, since the setter passes the value
  // on to Wall.
  setIsWallKick(false);
  // The factor is 0, so the level is 0 whatever the maximum is.
  if (GoalKeeperLevel::share)
    GoalKeeperLevel::share->setLevel(static_cast<int>(static_cast<float>(GoalKeeperLevel::share->getMaxLevel()) * 0));
  SetShooting(true);
  if (ShootAI::shareAI) ShootAI::shareAI->willBeShootByUser = true;
}

// Resumes the same run: goals and keeper level are not touched, and shooting comes back after one
// second. The mark set here stays until StartGame clears it.
void GameController::ContinueGame() {
  if (UIController::Instance) UIController::Instance->replayShowing = false;
  continueUsedThisCycle = true;
  StartCoroutine(ResumeShooting());
}

engine::Coroutine GameController::ResumeShooting() {
  co_await engine::WaitForSeconds(1);
  SetShooting(true);
}

// Use this setter instead of writing the field: it keeps the flag and the visible wall in step,
// and Reset later replays the stored flag.
void GameController::setIsWallKick(bool value) {
  isWallKick_ = value;
  RaiseWallAtBall(value);
}

// The wall flag, its players shown or hidden, and placed for the ball when up.
void GameController::RaiseWallAtBall(bool on) {
  Wall* wall = Wall::share.get();
  if (!wall) return;
  wall->setIsWall(on);
  wall->SetActiveWall(on);
  if (Shoot::share) wall->setWall(Shoot::share->transform()->position());
}

bool GameController::IsRateDialogShownAfterInstallation() { return PlayerPrefs::GetInt(kRateShownKey) == 1; }

void GameController::setIsRateDialogShownAfterInstallation(bool value) {
  // Passing false does nothing; once recorded as shown, the dialog is not unmarked here.
  if (value) PlayerPrefs::SetInt(kRateShownKey, 1);
}

void GameController::CheckToShowRateDialogShownAfterInstallation() {
  if (IsRateDialogShownAfterInstallation()) return;
  // At least two goals in the run are needed: 1 returns here, 2 goes on to the rate gate.
  if (Goals() <= 1) return;
  if (!MatchServices::Get().RateChecker().Check()) return;
  ShowRateDialog();
}

void GameController::ShowRateDialog() {
  MatchServices::Get().ShowRatePopup();
  setIsRateDialogShownAfterInstallation(true);
}

// The rate dialog takes precedence, and when it is shown no ad follows in the same call. Unlike
// the restart check, this path asks for no number of goals.
void GameController::ShowRateorAd(bool) {
  MatchServices& services = MatchServices::Get();
  if (!IsRateDialogShownAfterInstallation() && services.RateChecker().Check()) {
    ShowRateDialog();
    return;
  }
  if (services.showAds && services.IsInterstitialLoaded()) services.showLoadedInterstitials(0);
}

void GameController::Update() {
  GoalKeeperLevel* levels = GoalKeeperLevel::share.get();
  if (!levels || !levels->wall) return;
  // The wall field is a one-time request, also set by UpdateRound in round 2. It is cleared once
  // served; otherwise the wall would be raised again in each frame.
  setIsWallKick(true);
  levels->wall = false;
}

// In single player a goal only plays its animation, while a miss ends the run: scores are stored,
// the completion event is sent and the continue screen opens. In versus the shot is scored, tested
// for ending the match, and the turn passes to the other side. Both modes then schedule Reset.
void GameController::OnShootFinished(bool isGoal, Area) {
  bool randomPosition = true;
  if (gameState == GameState::SinglePlayer) {
    if (GoalText::instance && GoalText::instance->GoalAnim) GoalText::instance->GoalAnim->SetTrigger(isGoal ? "GOAL" : "MISS");
    if (!isGoal) {
      const int goals = Goals();
      // Equalling the stored best passes the test too, here and for today's best below.
      if (goals >= PlayerPrefs::GetInt("HS")) PlayerPrefs::SetInt("HS", goals);
      if (auto* today = TodayHighScoreController::Instance.get(); today && goals >= today->TodaysHighScore())
        today->UserDefeatedTodayHighScore(goals);
      PlayerPrefs::Save();  // the run's scores and lives outlast the game being killed
      engine::Debug::Log("Goals in event: " + std::to_string(goals));
      Assets::Scripts::PlayerStat stat;
      stat.counter = "game_completion";
      stat.game_mode = "singleplayer";
      stat.score = goals;
      stat.end_state = "";
      stat.grantBalance = 0;
      stat.SendEvent("Level Complete");
      if (UIController::Instance) UIController::Instance->GameOverContinue();
    }
  } else if (gameState == GameState::MultiPlayer) {
    // The order matters: scoring reads turnState to know who shot, so it must precede the switch
    // below. shotState was chosen before this shot, so it tells what a goal or a miss now means:
    // with MatchPoint a miss ends the match, with GoalWin a goal does.
    UpdateScoreMultiplayer(isGoal);
    if ((isGoal && shotState == ShotState::GoalWin) || (!isGoal && shotState == ShotState::MatchPoint)) endGame = true;
    if (turnState == TurnState::Opponent) {
      turnState = TurnState::Player;
      if (ShootAI::shareAI) ShootAI::shareAI->willBeShootByUser = true;
    } else {
      turnState = TurnState::Opponent;
      if (ShootAI::shareAI) ShootAI::shareAI->willBeShootByUser = false;
      // After the player's shot the position is not randomized, so the opponent's turn is prepared
      // with Reset(false); after the opponent's shot it is Reset(true).
      randomPosition = false;
    }
  }
  // The task runs 1.5 s later, so it holds a reference it can test instead of a bare pointer.
  engine::Ref<GameController> self(this);
  RunAfter::runAfter(
      this,
      [self, randomPosition] {
        if (self) self->Reset(randomPosition);
      },
      1.5f);
}

void GameController::Reset(bool shouldRandomNewPos) {
  ResetShootingComponents(shouldRandomNewPos);
  // Placing the wall reads the ball's position, so it follows the reset of the shooting
  // components.
  if (Wall::share) RaiseWallAtBall(isWallKick_);
}

void GameController::OnNewTurn() {
  if (gameState != GameState::SinglePlayer && gameState != GameState::MultiPlayer) {
    engine::Debug::Log("No Game Mode Set");
    return;
  }
  SetShooting(true);
  if (gameState == GameState::MultiPlayer) {
    engine::Debug::Log("OnNewTurn");
    // Once EndMultiplayerGame has set gameOver, later turns no longer advance the count, so
    // trophies are not awarded again from here.
    if (!gameOver) UpdateRound();
  }
}

void GameController::EndFTUE() {
  if (gameState == GameState::SinglePlayer && FTUE) FTUE->SetActive(false);
}
