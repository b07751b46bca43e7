/*
 * Holds a scene's canvases, texts and buttons as references that may be null, with the calls that
 * open, close and fill them. Texts pass through Read and Write, which use the linked scene text
 * or, without one, a map keyed by property name, so a score can be read back even where no label
 * shows it. Timed steps are coroutines that go on after the call that started them; flags record
 * what the replay and video steps need later, and a handle lets a new run cancel the game-over
 * step.
 */
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/replay/Recorder.h"

class PlayerHUD;

// The game scene's screens: opens and closes the canvases as the run goes,
// writes the HUD and game-over texts, runs the goal screen with its replay
// and share buttons, the advance offer, the social-page lives buttons and
// the game-over set-up.
class UIController final : public engine::Behaviour {
 public:
  using Template = std::function<engine::GameObject*(engine::Transform* parent)>;

  // Set in Awake and cleared in OnDestroy, so callers have to check it for null outside that span.
  static engine::Ref<UIController> Instance;


  engine::Ref<engine::GameObject> canvasSinglePlayerGameplay;
  engine::Ref<engine::RichText> numLivesText, highScoreText, todayHighScoreText;
  engine::Ref<engine::Text> currentScoreText;
  engine::Ref<engine::Image> flagImage;
  engine::Ref<engine::GameObject> advanceRewardedBtn;
  engine::Ref<engine::GameObject> goalEffect;
  engine::Ref<PlayerHUD> playerHUD;  // the versus display
  engine::Ref<engine::GameObject> canvasSingleplayerGameOver;
  engine::Ref<engine::RichText> highScoreTextGameOver, currentScoreTextGameOver, additionalCountryScoreTextGameOver,
      todayHighScoreTextGameOver;
  engine::Ref<engine::Image> flagPostGame, flagPostGameButton;
  engine::Ref<engine::GameObject> canvasContinueScreen, postGameOptions, canvasMenu, canvasControl, canvasGoalScreen;
  engine::Ref<engine::RichText> levelCompleteText, goalkeeperLevelText, shareText;
  engine::Ref<engine::GameObject> ThreeLivesIG, ThreeLivesFB, ThreeLivesTT;
  // hiscores closes with the other canvases; screenOverlay stays and is the parent for the screens
  // that the templates make.
  engine::Ref<engine::GameObject> hiscores, screenOverlay;
  engine::Ref<engine::Button> replayBtn, replayPlayBtn, closeReplayWindow;
  engine::Ref<Assets::GifAssets::GifReplay::Recorder> replayRecorder;
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::GameObject> loadBall;
  // Each builds its screen under the given parent when called. An empty template is allowed and
  // shows nothing.
  Template topBarTemplate, leaderboardTemplate, noInternetTemplate;

  // True from StartReplay until the next goal. CloseReplay leaves it set, so the same goal's
  // replay is not encoded twice and a share uses the existing one.
  bool replayShowing = false;
  // Raised by the reward event and consumed by the close event of the same video.
  bool shouldReward = false;
  // True when the last video was requested for the advance offer, false when it was for continuing
  // the run.
  bool advanceStartRewarded = false;

  // Screens.
  void StartGame(bool restartGame, bool continueGame);
  void StartSinglePlayerGame(bool restart);
  void StartMatch() { StartGame(false, false); }
  void CloseAllCanvases();
  void OpenCanvas(engine::GameObject* canvas);
  void CloseCanvas(engine::GameObject* canvas);
  void ShowMainMenu();
  void ShowTopBar();
  // A delay of 0 still goes through the coroutine, so the check that gameplay is showing applies
  // here too.
  void GameOver() { SetUpCanvasGameOver(0); }
  void GameOverContinue();
  // The delay is in seconds; a StartGame call during it cancels the set-up.
  void SetUpCanvasGameOver(float delay);
  // Tells only whether the canvas itself is switched on; an inactive parent does not make this
  // false.
  bool IsContinueScreenShown() const { return canvasContinueScreen && canvasContinueScreen->activeSelf(); }
  bool IsGameOverShown() const { return canvasSingleplayerGameOver && canvasSingleplayerGameOver->activeSelf(); }

  // Goals, the HUD and the advance offer.
  void GoalScored();
  void UpdateHighScoreAndTodayHighScore();
  // Sets the button either way: it also hides the offer when the conditions no longer hold.
  void EnableAdvanceRewarded();
  void DisableAdvanceRewarded();
  void UpdateNumLivesText();
  void GoalEffect();
  // Resumable steps that nothing starts yet: the ball-loading indicator for
  // 1 s, and the post-game options 4.5 s into the game-over screen.
  engine::Coroutine LoadBall();
  engine::Coroutine WaitForPostGameAnimations();
  void OnAdvanceButtonClicked() { ShowRewardedVideo(true); }
  void ShowRewardedVideo(bool advanceStart);
  void OnRewardedVideoReceivedRewardEvent();
  void OnRewardedVideoClosedEvent();
  void OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId, const std::string& errorMessage);
  void w2eSuccess();
  // Also reached when a video is closed early, because no reward event came before the close.
  void w2eFailed();

  // Replay and sharing; the ball starts and stops the take.
  void StartReplay(std::function<void()> action = {});
  void OnShareButtonClicked();
  void StartReplayRecording();
  // Does nothing unless a take is running.
  void StopReplayRecording();
  void CloseReplay();

  // Social pages, leaderboard, team.
  void openInstagram();
  void openTikTok();
  void openFacebook();
  void ShowLeaderboard();
  void ChangeTeam();
  void DestroyBannerBlockers();

  // Texts.
  std::string GoalkeeperLevelText() const { return Read(goalkeeperLevelText, "goalkeeperLevelText"); }
  void setGoalkeeperLevelText(const std::string& t) { Write(goalkeeperLevelText, "goalkeeperLevelText", t); }
  // Game logic reads this text too: the advance offer compares it with "0", so another number
  // format here would switch that offer off.
  std::string CurrentScoreText() const { return Read(currentScoreText, "currentScoreText"); }
  void setCurrentScoreText(const std::string& t) { Write(currentScoreText, "currentScoreText", t); }
  std::string HighScoreText() const { return Read(highScoreText, "highScoreText"); }
  void setHighScoreText(const std::string& t) { Write(highScoreText, "highScoreText", t); }
  std::string GameOverHighScoreText() const { return Read(highScoreTextGameOver, "highScoreTextGameOver"); }
  void setGameOverHighScoreText(const std::string& t) { Write(highScoreTextGameOver, "highScoreTextGameOver", t); }
  std::string GameOverScoreText() const { return Read(currentScoreTextGameOver, "currentScoreTextGameOver"); }
  void setGameOverScoreText(const std::string& t) { Write(currentScoreTextGameOver, "currentScoreTextGameOver", t); }
  std::string AdditionalCountryScoreTextGameOver() const { return Read(additionalCountryScoreTextGameOver, "additionalCountryScoreTextGameOver"); }
  void setAdditionalCountryScoreTextGameOver(const std::string& t) { Write(additionalCountryScoreTextGameOver, "additionalCountryScoreTextGameOver", t); }
  std::string TodayHighScoreTextGameOver() const { return Read(todayHighScoreTextGameOver, "todayHighScoreTextGameOver"); }
  void setTodayHighScoreTextGameOver(const std::string& t) { Write(todayHighScoreTextGameOver, "todayHighScoreTextGameOver", t); }
  std::string TodayHighScoreText() const { return Read(todayHighScoreText, "todayHighScoreText"); }
  void setTodayHighScoreText(const std::string& t) { Write(todayHighScoreText, "todayHighScoreText", t); }
  std::string LevelCompleteText() const { return Read(levelCompleteText, "levelCompleteText"); }
  void setLevelCompleteText(const std::string& t) { Write(levelCompleteText, "levelCompleteText", t); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Without its scene text a property keeps the value, so readers still get it.
  template <class T>
  std::string Read(const engine::Ref<T>& text, const char* property) const {
    // A linked text wins over the map. A property that was never written reads as an empty string,
    // without adding an entry.
    if (text) return text->text();
    auto it = unlinkedTexts_.find(property);
    return it == unlinkedTexts_.end() ? std::string() : it->second;
  }
  template <class T>
  void Write(const engine::Ref<T>& text, const char* property, const std::string& value) {
    // The value goes to one place only, the text or the map. The property name has to be the same
    // string in the matching Read, or an unlinked value is not found.
    if (text)
      text->setText(value);
    else
      unlinkedTexts_[property] = value;
  }
  engine::Coroutine SetUpCanvasGameOverRoutine(float delay);
  // The canvas is taken by value because the coroutine outlives the call; a reference to the
  // caller's variable could dangle after the first wait.
  engine::Coroutine OpenCanvasDelay(engine::Ref<engine::GameObject> canvas, float delay);
  // Awaited by OpenCanvasDelay, so stopping the controller's coroutines before the delay ends
  // leaves the goal screen open.
  engine::Coroutine CloseCanvasResumeGameplay(engine::Ref<engine::GameObject> canvas, float delay);
  engine::Coroutine GoalEffectRoutine();
  // One social page: grants 3 lives once per installation.
  void OpenSocialPage(const char* key, const char* service, const std::string& link,
                      const engine::Ref<engine::GameObject>& button);
  // Non-null once the top bar is made, which keeps ShowTopBar from making another.
  engine::Ref<engine::GameObject> topBar_;
  // Refers to the set-up started last; an earlier one still waiting is no longer reachable through
  // it.
  engine::CoroutineHandle gameOverSetUp_;
  // Values of properties without a scene text, keyed by the property name passed to Write.
  std::map<std::string, std::string> unlinkedTexts_;
};
