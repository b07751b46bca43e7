#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/shooting/Area.h"

enum class GameState : int32_t { SinglePlayer = 0, MultiPlayer = 1 };
enum class TurnState : int32_t { Player = 0, Opponent = 1 };
enum class ShotState : int32_t { Default = 0, GoalWin = 1, MatchPoint = 2, GoalTie = 3 };

// The match controller: starts, restarts and continues the player's runs,
// reacts to the end of every shot, hands the end of a run to the continue or
// game-over screen, resets the shooting components 1.5 s after every shot,
// raises the wall when the keeper progression asks, and dresses the pitch
// with the team's flag. The five-round versus match is dormant.
class GameController final : public engine::Behaviour {
 public:
  static engine::Ref<GameController> Instance;

  int32_t shotNumber = 0, roundNumber = 0, playerScore = 0, opponentScore = 0;
  GameState gameState = GameState::SinglePlayer;
  TurnState turnState = TurnState::Player;
  ShotState shotState = ShotState::Default;
  std::shared_ptr<engine::Sprite> flagSprite;
  engine::Ref<engine::GameObject> FTUE;
  engine::Ref<engine::Image> flagGameCanvas, flagGameOverCanvas;
  bool endGame = false;
  std::array<int32_t, 5> playerShotTracker{}, opponentShotTracker{};
  bool continueUsedThisCycle = false;
  int32_t initialGKLevel = 10;
  bool gameOver = false;

  bool IsWallKick() const { return isWallKick_; }
  void setIsWallKick(bool value);
  static bool IsRateDialogShownAfterInstallation();
  static void setIsRateDialogShownAfterInstallation(bool value);

  void StartGame(bool restart, bool rematch);
  void ContinueGame();
  void Reset(bool shouldRandomNewPos);
  void OnClick_NewTurnRandomPosition() { Reset(true); }
  void OnClick_NewTurnSamePosition() { Reset(false); }
  void EndFTUE();
  void ShowRateorAd(bool mpWon);
  void ShowRateDialog();
  void CheckToShowRateDialogShownAfterInstallation();
  void OnShootFinished(bool isGoal, Area area);
  void OnNewTurn();
  static std::shared_ptr<engine::Texture2D> TextureFromSprite(const engine::Sprite& sprite);

  void UpdateRound();
  void SetShotState();
  void UpdateScoreMultiplayer(bool isGoal);
  void EndMultiplayerGame();
  static std::string ShotTrackerToString(const std::array<int32_t, 5>& tracker);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Coroutine FirstFrame();
  engine::Coroutine ResumeShooting();
  void DressTeamFlag();
  void RaiseWallAtBall(bool on);
  bool isWallKick_ = false;
};
