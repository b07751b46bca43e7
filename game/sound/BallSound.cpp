/*
 * Plays clips for kicks, keeper hits and shot results. Start binds the handlers to the static shot
 * events, OnDestroy unbinds them, and every handler ends in Play.
 */
#include "game/sound/BallSound.h"

#include "engine/audio/AudioSource.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/Shoot.h"

void BallSound::Start() {
  Shoot::EventShoot.Add(this, &BallSound::OnShoot);
  GoalKeeper::EventBallHitGK.Add(this, &BallSound::OnBallHitGK);
  GoalDetermine::EventFinishShoot.Add(this, &BallSound::OnGoal);
}

void BallSound::OnDestroy() {
  Shoot::EventShoot.Remove(this, &BallSound::OnShoot);
  GoalKeeper::EventBallHitGK.Remove(this, &BallSound::OnBallHitGK);
  GoalDetermine::EventFinishShoot.Remove(this, &BallSound::OnGoal);
}

void BallSound::OnShoot() { Play(shoot); }

void BallSound::OnBallHitGK() { Play(ballHitGK); }

void BallSound::OnGoal(bool isGoal, Area area) {
  if (!isGoal) {
    Play(crowdMiss);
    return;
  }
  // The goal signal and the crowd go out together through one source.
  Play(area == Area::Normal || area == Area::None ? goal : goalExtra);
  Play(crowdGoal);
}

void BallSound::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  auto* source = GetComponent<engine::AudioSource>();
  // One-shots overlap on a source, so the crowd does not cut off the goal signal. A clip left
  // unset is skipped.
  if (source && clip) source->PlayOneShot(clip);
}
