#pragma once
#include "engine/GameObject.h"
#include "game/shooting/Area.h"

// The shooting components' sounds through the sound manager, as listener
// methods for a scene to bind to the shot events. It binds nothing itself:
// "Main" plays these sounds through BallSound, and both at once would play
// every sound twice.
class SimpleSoundLogic final : public engine::Behaviour {
 public:
  void OnShoot();
  void OnBallHitGK();
  void OnFinish(bool isGoal, Area area);
};
