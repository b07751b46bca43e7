/*
 * Turns the shot events into sound effects. Start adds three handlers to static events and
 * OnDestroy takes the same three off. The handlers look the sound manager up on each call, so a
 * scene without one stays silent.
 */
#include "game/shooting/SimpleSoundLogic.h"

#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/Shoot.h"
#include "game/shooting/SoundManager.h"

void SimpleSoundLogic::Start() {
  Shoot::EventShoot.Add(this, &SimpleSoundLogic::OnShoot);
  GoalKeeper::EventBallHitGK.Add(this, &SimpleSoundLogic::OnBallHitGK);
  GoalDetermine::EventFinishShoot.Add(this, &SimpleSoundLogic::OnFinish);
}

// The events are static and outlive this object, so each Add in Start needs its matching Remove
// here.
void SimpleSoundLogic::OnDestroy() {
  Shoot::EventShoot.Remove(this, &SimpleSoundLogic::OnShoot);
  GoalKeeper::EventBallHitGK.Remove(this, &SimpleSoundLogic::OnBallHitGK);
  GoalDetermine::EventFinishShoot.Remove(this, &SimpleSoundLogic::OnFinish);
}

void SimpleSoundLogic::OnShoot() {
  if (SoundManager::share) SoundManager::share->playSoundSFX(SOUND_NAME::Shoot);
}

void SimpleSoundLogic::OnBallHitGK() {
  if (SoundManager::share) SoundManager::share->playSoundSFX(SOUND_NAME::GoalKeeper_Catch);
}

void SimpleSoundLogic::OnFinish(bool isGoal, Area area) {
  SoundManager* s = SoundManager::share.get();
  if (!s) return;
  if (isGoal) {
    // A goal starts two effects, this signal and the crowd; any area other than None and Normal
    // earns the extra signal.
    s->playSoundSFX(area == Area::None || area == Area::Normal ? SOUND_NAME::Ball_Hit_Goal
                                                               : SOUND_NAME::Ball_Hit_Goal_Extra);
    s->playSoundSFX(SOUND_NAME::Crowd_Goal);
  } else {
    s->playSoundSFX(SOUND_NAME::Crowd_Out);
  }
}
