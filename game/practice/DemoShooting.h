#pragma once
#include "engine/Coroutine.h"
#include "engine/GameObject.h"

// The computer kicks on its own at every new turn, `shootAfter` seconds
// after the ball is placed, with the ball's own direction and levels. The
// two demos differ in who keeps goal and from where the player watches.
class DemoShooting : public engine::Behaviour {
 public:
  bool autoShoot = true;
  float shootAfter = 1.5f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  // Set at the end of the first frame: the keeper's control and the view.
  virtual bool KeeperIsComputer() const = 0;

 private:
  void OnNewTurn();
  engine::Coroutine SetUpAtEndOfFrame();
};

// The computer shoots at the computer's keeper, seen from behind the ball.
class DemoShootAI final : public DemoShooting {
 protected:
  bool KeeperIsComputer() const override { return true; }
};

// The computer shoots at the player's keeper, seen from behind the goal.
class DemoGoalKeeper final : public DemoShooting {
 protected:
  bool KeeperIsComputer() const override { return false; }
};
