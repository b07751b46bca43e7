/*
 * Maps a kick, a keeper hit and a finished shot to effects of the shared sound manager, and does
 * nothing while there is none.
 */
#include "game/sound/SimpleSoundLogic.h"

#include "game/sound/SoundManager.h"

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
    // Only areas other than None and Normal get the extra signal; the crowd follows for any goal.
    s->playSoundSFX(area == Area::None || area == Area::Normal ? SOUND_NAME::Ball_Hit_Goal
                                                               : SOUND_NAME::Ball_Hit_Goal_Extra);
    s->playSoundSFX(SOUND_NAME::Crowd_Goal);
  } else {
    s->playSoundSFX(SOUND_NAME::Crowd_Out);
  }
}
