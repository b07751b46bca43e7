#pragma once
#include <array>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/shooting/Area.h"

// A practice match against the computer: rounds of one kick each, the
// player shooting at the computer's keeper, then the computer shooting at
// the player's keeper seen from behind the goal. After `maxTurn` rounds the
// panel says who won.
class SimpleMatchLogic final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> scoreMeText, scoreAIText, shootLevelText, turnText, resultText;
  engine::Ref<engine::GameObject> resultPanel;
  int maxTurn = 5;
  int _count = 0;  // kicks taken this match
  float _curveLevel = 0, _difficultyShootLevel = 0;
  std::array<float, 4> _curveLevels{0, 0.4f, 0.8f, 1}, _difficultyShootLevels{0, 0.4f, 0.8f, 1};
  int _countGoalMe = 0, _countGoalAI = 0;

  // Bound to the level slider: 0 to 1 picks one of the four levels.
  void OnChange_ShootAILevel(float value);
  void Restart();
  bool IsComputerTurn() const { return _count % 2 == 1; }

  void Start() override;
  void OnDestroy() override;

 private:
  void OnShootFinished(bool isGoal, Area area);
  void BeginTurn();
  void ComputerKick();
  void ShowTexts();
};
