#pragma once
#include <memory>

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "game/shooting/Area.h"

// The kick, keeper-hit, goal and crowd sounds, on the shooting events,
// through the audio source on its own object.
class BallSound final : public engine::Behaviour {
 public:
  std::shared_ptr<engine::AudioClip> shoot, ballHitGK, goal, goalExtra, crowdGoal, crowdMiss;

  void OnShoot();
  void OnBallHitGK();
  void OnGoal(bool isGoal, Area area);

  void Start() override;
  void OnDestroy() override;

 private:
  void Play(const std::shared_ptr<engine::AudioClip>& clip);
};
