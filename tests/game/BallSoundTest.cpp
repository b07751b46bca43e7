/*
 * Checks which clips BallSound starts for shot, keeper and goal events. The tests fire the static
 * events themselves, with no ball or match in the scene, and read the result from the voices of
 * the AudioSource on the same object.
 */
#include "game/sound/BallSound.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/Shoot.h"
#include "testkit/EngineFixture.h"

class BallSoundTest : public testkit::EngineTest {
 protected:
  BallSoundTest() {
    engine::GameObject* go = engine::GameObject::Create("BallSound");
    source = go->AddComponent<engine::AudioSource>();
    sound = go->AddComponent<BallSound>();
    // The clips share a name and a length, so the tests tell them apart by address; each slot
    // therefore needs an object of its own.
    for (auto* slot : {&sound->shoot, &sound->ballHitGK, &sound->goal, &sound->goalExtra, &sound->crowdGoal,
                       &sound->crowdMiss})
      *slot = engine::AudioClip::Create("clip", 44100, 1, 44100);
    Frames(1);
  }
  std::vector<const engine::AudioClip*> Playing() {
    std::vector<const engine::AudioClip*> out;
    // The lists are compared in order, and two entries mean that the second clip did not cut off
    // the first.
    for (auto& v : source->Voices()) out.push_back(v.clip.get());
    return out;
  }
  engine::AudioSource* source;
  BallSound* sound;
};

TEST_F(BallSoundTest, ShotEventsPlayTheirClipsOverlapping) {
  Shoot::EventShoot();
  GoalKeeper::EventBallHitGK();
  EXPECT_EQ(Playing(), (std::vector<const engine::AudioClip*>{sound->shoot.get(), sound->ballHitGK.get()}));
}

TEST_F(BallSoundTest, GoalsInTheAreasPlayTheExtraSignal) {
  GoalDetermine::EventFinishShoot(true, Area::Top);
  EXPECT_EQ(Playing(), (std::vector<const engine::AudioClip*>{sound->goalExtra.get(), sound->crowdGoal.get()}));
  // No frame runs between the events, so the earlier one-second clips would still be listed
  // without this stop.
  source->Stop();
  GoalDetermine::EventFinishShoot(true, Area::Normal);
  EXPECT_EQ(Playing(), (std::vector<const engine::AudioClip*>{sound->goal.get(), sound->crowdGoal.get()}));
  source->Stop();
  // A miss brings the crowd alone, with no goal signal before it.
  GoalDetermine::EventFinishShoot(false, Area::None);
  EXPECT_EQ(Playing(), (std::vector<const engine::AudioClip*>{sound->crowdMiss.get()}));
}
