/*
 * Switches the canvases of a match and ties them to its run, score, replay and rewarded video. A
 * start closes the canvases, opens those for play and then hands over to GameController; the
 * game-over screen arrives through a delayed coroutine that a new start cancels. A goal updates
 * the texts and records and, with sharing enabled, opens the goal screen for a second unless
 * StartReplay stops that timer. A rewarded video is answered when it closes, with two flags
 * telling whether a reward came and which offer asked for it. Scene references and singletons are
 * checked for null before use.
 */
#include "game/ui/UIController.h"

#include "core/VxGameManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/GameController.h"
#include "game/MatchServices.h"
#include "game/analytics/PlayerStat.h"
#include "game/dayscore/TodayHighScoreController.h"
#include "game/leaderboard/DoredaziLeaderBoardController.h"
#include "game/lives/LivesController.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/Shoot.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;

engine::Ref<UIController> UIController::Instance;

namespace {
// Counts as 0 while no GoalDetermine exists, so the score code needs no check of its own.
int Goals() { return GoalDetermine::Instance ? GoalDetermine::Instance->goals : 0; }

void SetShooting(bool on) {
  if (Shoot::share) Shoot::share->setIsShooting(on);
}

void SetActive(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

template <class T>
void SetObjectActive(const Ref<T>& component, bool on) {
  if (component) component->gameObject()->SetActive(on);
}
}  // namespace

void UIController::Awake() { Instance = this; }

void UIController::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void UIController::OnEnable() {
  // Added here and removed in OnDisable with the same pairs, so enabling again does not register a
  // handler twice and a disabled controller gets no video events.
  MatchServices& ads = MatchServices::Get();
  ads.OnRewardedVideoRewardGivenCallback.Add(this, &UIController::OnRewardedVideoReceivedRewardEvent);
  ads.OnRewardedVideoDismissedCallback.Add(this, &UIController::OnRewardedVideoClosedEvent);
}

void UIController::OnDisable() {
  MatchServices& ads = MatchServices::Get();
  ads.OnRewardedVideoRewardGivenCallback.Remove(this, &UIController::OnRewardedVideoReceivedRewardEvent);
  ads.OnRewardedVideoDismissedCallback.Remove(this, &UIController::OnRewardedVideoClosedEvent);
}

void UIController::Start() {
  // The stored keys outlast the session: a page that has already given its lives does not offer
  // them again after a restart.
  if (PlayerPrefs::GetInt("instagramOpened") == 1) SetActive(ThreeLivesIG, false);
  if (PlayerPrefs::GetInt("tiktokOpened") == 1) SetActive(ThreeLivesTT, false);
  if (PlayerPrefs::GetInt("facebookOpened") == 1) SetActive(ThreeLivesFB, false);
}

// --- Screens ---

void UIController::StartGame(bool restartGame, bool continueGame) {
  // A run that goes on never falls into a game-over set-up still pending.
  if (gameOverSetUp_) StopCoroutine(gameOverSetUp_);
  // This must come before the canvases are opened below, because the list it closes includes both
  // of them.
  CloseAllCanvases();
  GameController* game = GameController::Instance.get();
  // Without a GameController the gameplay canvas still opens, but the method ends before any run
  // starts.
  if (!game || game->gameState == GameState::SinglePlayer) SetActive(canvasSinglePlayerGameplay, true);
  SetActive(canvasControl, true);
  if (!game) return;
  if (continueGame)
    game->ContinueGame();
  else
    game->StartGame(restartGame, false);
}

void UIController::StartSinglePlayerGame(bool restart) {
  SetActive(canvasSinglePlayerGameplay, true);
  // Set before StartGame, which picks the gameplay canvas by this state.
  if (GameController::Instance) GameController::Instance->gameState = GameState::SinglePlayer;
  StartGame(restart, false);
}

// Leaves out screenOverlay, the parent of the top bar and the leaderboard, so a change of screen
// does not hide it.
void UIController::CloseAllCanvases() {
  for (auto* canvas : {&canvasSingleplayerGameOver, &canvasSinglePlayerGameplay, &canvasControl, &canvasMenu,
                       &canvasGoalScreen, &canvasContinueScreen, &hiscores})
    SetActive(*canvas, false);
}

void UIController::OpenCanvas(GameObject* canvas) {
  if (canvas) canvas->SetActive(true);
}

void UIController::CloseCanvas(GameObject* canvas) {
  if (canvas) canvas->SetActive(false);
}

void UIController::ShowMainMenu() {
  CloseAllCanvases();
  SetShooting(false);
  SetActive(canvasMenu, true);
}

void UIController::ShowTopBar() {
  // A top bar that already exists is kept, so repeated calls do not stack several.
  if (topBar_ || !topBarTemplate || !screenOverlay) return;
  topBar_ = topBarTemplate(screenOverlay->transform());
}

// Offers the continue screen until a continue has been used in this cycle; after that the
// game-over screen follows in 1.5 s. Shooting is off in both cases.
void UIController::GameOverContinue() {
  SetShooting(false);
  if (GameController::Instance && GameController::Instance->continueUsedThisCycle)
    SetUpCanvasGameOver(1.5f);
  else
    SetActive(canvasContinueScreen, true);
}

// The handle is kept so that StartGame can cancel the set-up while it is still waiting.
void UIController::SetUpCanvasGameOver(float delay) { gameOverSetUp_ = StartCoroutine(SetUpCanvasGameOverRoutine(delay)); }

engine::Coroutine UIController::SetUpCanvasGameOverRoutine(float delay) {
  co_await engine::WaitForSeconds(delay);
  SetActive(canvasControl, false);
  // The player may have left during the wait, for instance through ShowMainMenu, which closes this
  // canvas. The game-over screen then stays shut and no rating prompt or ad is asked for.
  if (!canvasSinglePlayerGameplay || !canvasSinglePlayerGameplay->activeSelf()) co_return;
  if (GameController::Instance) GameController::Instance->ShowRateorAd(false);
  SetActive(canvasContinueScreen, false);
  SetActive(canvasSinglePlayerGameplay, false);
  SetActive(canvasSingleplayerGameOver, true);
  if (flagImage) {
    if (flagPostGame) flagPostGame->setSprite(flagImage->sprite());
    if (flagPostGameButton) flagPostGameButton->setSprite(flagImage->sprite());
  }
}

// --- Goals, HUD, advance offer ---

void UIController::GoalScored() {
  const int goals = Goals();
  if (DoredaziLeaderBoardController::Instance)
    DoredaziLeaderBoardController::Instance->IncrementScore(StandardModule::VxGameManager::GetUtcNow().ticks,
                                                            MatchServices::Get().PlayerTeamName(), 1);
  // Written before the level text, which reads it back: 3 goals give "3" and then "Level 3".
  setCurrentScoreText(std::to_string(goals));
  setLevelCompleteText("Level " + CurrentScoreText());
  // Each goal has its own take, so its replay is encoded afresh.
  replayShowing = false;
  if (MatchServices::Get().IsShareThisShotEnabled()) {
    if (replayBtn && replayRecorder) {
      if (auto* image = replayBtn->GetComponent<engine::Image>())
        if (auto frame = replayRecorder->GetLastFrameOfGoal()) image->setSprite(engine::Sprite::Create(frame));
    }
    SetObjectActive(shareText, true);
    // The goal screen opens 0.5 s after the goal and, if nobody starts the replay, closes 1 s
    // later with shooting turned back on.
    StartCoroutine(OpenCanvasDelay(canvasGoalScreen, 0.5f));
  } else {
    SetObjectActive(shareText, false);
  }
  UpdateHighScoreAndTodayHighScore();
}

// The two records compare differently. The all-time best needs a higher score, so 5 goals against
// a best of 5 change nothing, while the same 5 against a day's best of 5 are reported and written
// again.
void UIController::UpdateHighScoreAndTodayHighScore() {
  const int goals = Goals();
  if (goals > PlayerPrefs::GetInt("HS")) {
    PlayerPrefs::SetInt("HS", goals);
    setHighScoreText(std::to_string(goals));
  }
  auto* today = TodayHighScoreController::Instance.get();
  if (today && goals >= today->TodaysHighScore()) {
    today->UserDefeatedTodayHighScore(goals);
    setTodayHighScoreText(std::to_string(goals));
  }
}

engine::Coroutine UIController::OpenCanvasDelay(Ref<GameObject> canvas, float delay) {
  co_await engine::WaitForSeconds(delay);
  if (!canvas) co_return;
  canvas->SetActive(true);
  // Other canvases are done once open; the goal screen goes on to reset its replay buttons and
  // close itself.
  if (canvas != canvasGoalScreen) co_return;
  SetObjectActive(closeReplayWindow, false);
  SetObjectActive(replayPlayBtn, true);
  co_await CloseCanvasResumeGameplay(canvas, 1);
}

engine::Coroutine UIController::CloseCanvasResumeGameplay(Ref<GameObject> canvas, float delay) {
  co_await engine::WaitForSeconds(delay);
  if (canvas) canvas->SetActive(false);
  // Outside the null check, so the ball can be shot again even if the canvas has gone.
  SetShooting(true);
}

// Offered at a score of 0 with a loaded video and a best above 6: a best of 7 qualifies, 6 does
// not. The score is read from the HUD text, so that must be up to date first.
void UIController::EnableAdvanceRewarded() {
  const bool show = MatchServices::Get().IsRewardedLoaded() && CurrentScoreText() == "0" && PlayerPrefs::GetInt("HS") > 6;
  SetActive(advanceRewardedBtn, show);
}

void UIController::DisableAdvanceRewarded() { SetActive(advanceRewardedBtn, false); }

void UIController::UpdateNumLivesText() {
  if (LivesController::Instance) Write(numLivesText, "numLivesText", std::to_string(LivesController::Instance->NumLives()));
}

void UIController::GoalEffect() { StartCoroutine(GoalEffectRoutine()); }

engine::Coroutine UIController::GoalEffectRoutine() {
  SetActive(goalEffect, true);
  co_await engine::WaitForSeconds(1.5);
  SetActive(goalEffect, false);
}

engine::Coroutine UIController::LoadBall() {
  SetActive(loadBall, true);
  co_await engine::WaitForSeconds(1);
  SetActive(loadBall, false);
}

engine::Coroutine UIController::WaitForPostGameAnimations() {
  co_await engine::WaitForSeconds(4.5f);
  SetActive(postGameOptions, true);
}

void UIController::ShowRewardedVideo(bool advanceStart) {
  // The video callbacks do not say which offer they belong to, so the choice is stored before the
  // video is shown.
  advanceStartRewarded = advanceStart;
  MatchServices::Get().showLoadedRewarded(0);
}

void UIController::OnRewardedVideoReceivedRewardEvent() { shouldReward = true; }

void UIController::OnRewardedVideoClosedEvent() {
  // Copied and cleared before acting, so a reward cannot count again for the next video. The
  // reward event has to arrive before the close event, or the video counts as failed.
  const bool rewarded = shouldReward;
  shouldReward = false;
  if (rewarded)
    w2eSuccess();
  else
    w2eFailed();
}

void UIController::OnRewardedVideoFailedToPlayEvent(const std::string&, const std::string& errorMessage) {
  engine::Debug::Log("Win onRewardedVideoFailedToPlayEvent: " + errorMessage);
  w2eFailed();
}

// An advance offer moves the current run ahead; otherwise the video was for a continue, and the
// run goes on through StartGame.
void UIController::w2eSuccess() {
  if (advanceStartRewarded) {
    DisableAdvanceRewarded();
    if (GoalDetermine::Instance) GoalDetermine::Instance->AdvanceToLevel();
  } else {
    StartGame(false, true);
  }
}

void UIController::w2eFailed() {
  engine::Debug::Log("w2e failed");
  // Losing the advance offer only removes its button, while a failed continue starts a new run.
  if (advanceStartRewarded)
    DisableAdvanceRewarded();
  else if (GameController::Instance)
    GameController::Instance->StartGame(true, false);
}

// --- Replay and sharing ---

void UIController::StartReplay(std::function<void()> action) {
  if (replayShowing) return;
  // Stops the goal screen's pending auto-close, which would hide the replay and turn shooting on
  // while it plays. The controller's other waiting coroutines stop too. From here CloseReplay
  // closes the screen.
  StopAllCoroutines();
  engine::Debug::Log("replayShowing");
  Assets::Scripts::PlayerStat stat;
  stat.type = "replay_started";
  stat.SendEvent("Search");
  SetObjectActive(progress, true);
  SetObjectActive(closeReplayWindow, true);
  SetObjectActive(replayPlayBtn, false);
  replayShowing = true;
  // With no recorder there is nothing to encode, so the caller's action runs at once.
  if (replayRecorder)
    replayRecorder->EncodeToGif(std::move(action));
  else if (action)
    action();
}

void UIController::OnShareButtonClicked() {
  engine::Debug::Log("share pressed");
  MatchServices& services = MatchServices::Get();
  // Without sharing or a recorder, the button opens the store page instead.
  if (!services.IsShareThisShotEnabled() || !replayRecorder) {
    engine::Application::OpenURL(services.storeLink);
    return;
  }
  Ref<Assets::GifAssets::GifReplay::Recorder> recorder = replayRecorder;
  // A replay already showing is shared directly, because StartReplay would return early and drop
  // its action. Otherwise the share waits in the action passed to the encoder.
  if (replayShowing)
    recorder->Share();
  else
    StartReplay([recorder] {
      if (recorder) recorder->Share();
    });
}

void UIController::StartReplayRecording() {
  if (replayRecorder) replayRecorder->StartRecording();
}

void UIController::StopReplayRecording() {
  // Safe to call when no take is running, since only an active recording is stopped.
  if (replayRecorder && replayRecorder->isRecording) replayRecorder->StopRecording();
}

void UIController::CloseReplay() {
  SetActive(canvasGoalScreen, false);
  SetShooting(true);
}

// --- Social pages, leaderboard, team ---

void UIController::openInstagram() {
  OpenSocialPage("instagramOpened", "instagram", MatchServices::Get().instagramLink, ThreeLivesIG);
}

void UIController::openTikTok() { OpenSocialPage("tiktokOpened", "tiktok", MatchServices::Get().tiktokLink, ThreeLivesTT); }

void UIController::openFacebook() {
  OpenSocialPage("facebookOpened", "facebook", MatchServices::Get().facebookLink, ThreeLivesFB);
}

// The key is stored first, so a step that fails later cannot give the lives twice.
void UIController::OpenSocialPage(const char* key, const char* service, const std::string& link,
                                  const Ref<GameObject>& button) {
  // The stored key makes this a one-time grant: a second press returns before the page opens or
  // lives are added.
  if (PlayerPrefs::GetInt(key) == 1) return;
  PlayerPrefs::SetInt(key, 1);
  Assets::Scripts::PlayerStat stat;
  stat.type = "SocialMedia";
  stat.end_state = service;
  stat.SendEvent("Add to Cart");
  engine::Debug::Log(std::string("opened ") + service);
  engine::Application::OpenURL(link);
  if (LivesController::Instance) LivesController::Instance->GiveLives(3);
  SetActive(button, false);
}

void UIController::ShowLeaderboard() {
  const bool online = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
  const Template& make = online ? leaderboardTemplate : noInternetTemplate;
  // The parent is null when there is no overlay, so a template has to accept that.
  if (make) make(screenOverlay ? screenOverlay->transform() : nullptr);
}

void UIController::ChangeTeam() {
  if (!engine::SceneManager::IsRegistered("MainMenu")) {
    engine::Debug::LogError("ChangeTeam: the scene \"MainMenu\" is not in the build");
    return;
  }
  engine::SceneManager::LoadScene("MainMenu");
}

void UIController::DestroyBannerBlockers() {
  // Each name is looked up once, so a call destroys at most one object per name.
  for (const char* name : {"ad_placement", "iphoneXpadding"})
    if (GameObject* go = GameObject::Find(name)) Destroy(go);
}
