#pragma once
#include <string>

#include "engine/GameObject.h"

// The game scene's UI controller, as far as the shooting components use it:
// the screens that hold input off, the replay recorder and the HUD texts.
class UIController : public engine::Behaviour {
 public:
  static engine::Ref<UIController> Instance;

  bool IsContinueScreenShown() const { return continueShown_; }
  bool IsGameOverShown() const { return gameOverShown_; }
  void StartReplayRecording() { recording_ = true; }
  void StopReplayRecording() { recording_ = false; }
  bool IsRecordingReplay() const { return recording_; }
  void DisableAdvanceRewarded() { advanceShown_ = false; }
  void GoalScored() {}
  void SetKeeperLevelText(const std::string& text) { keeperLevelText_ = text; }
  const std::string& KeeperLevelText() const { return keeperLevelText_; }
  void SetScoreText(const std::string& text) { scoreText_ = text; }
  const std::string& ScoreText() const { return scoreText_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  bool continueShown_ = false, gameOverShown_ = false, recording_ = false, advanceShown_ = false;
  std::string keeperLevelText_ = "Goalkeeper: Rookie", scoreText_ = "0";
};
