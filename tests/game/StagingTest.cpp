/*
 * Checks what surrounds a shot: slow motion, cameras and sound. Most tests raise the static shot
 * events by hand instead of kicking, then read the state of the shared SlowMotion, CameraManager
 * or SoundManager. Slow motion depends on how many shots were raised before, so the order and
 * number of EventShoot calls matter within a test.
 */
#include "FreeKickFixture.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "game/shooting/CameraManager.h"
#include "game/shooting/SlowMotion.h"
#include "game/shooting/GoalDetermine.h"
#include "game/sound/SimpleSoundLogic.h"
#include "game/sound/SoundManager.h"

namespace {

TEST_F(FreeKickTest, EveryFourthKickIsSlowedNearTheGoal) {
  std::vector<bool> slowed;
  for (int i = 0; i < 8; ++i) {
    Shoot::EventShoot();
    slowed.push_back(SlowMotion::share->_slowMotion);
  }
  EXPECT_EQ(slowed, (std::vector<bool>{false, false, false, true, false, false, false, true}));
}

TEST_F(FreeKickTest, SlowMotionComesBackOnLaterSlowedKicks) {
  // Each slowed kick runs its full slow time, not only the first one.
  for (int kick = 0; kick < 2; ++kick) {
    // Four shots reach the next slowed one: the fourth in the first round, the eighth in the
    // second.
    for (int i = 0; i < 4; ++i) Shoot::EventShoot();
    ASSERT_TRUE(SlowMotion::share->_slowMotion);
    // The slowdown starts near the goal, so the ball is moved to one unit in front of it by hand.
    Shoot::share->transform()->setPosition({0, 1, -1});
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f) << "kick " << kick;
    // Lets the slow time run on before the reset, so the second round shows that a used-up
    // slowdown starts afresh.
    Seconds(1.0f);
    SlowMotion::share->reset();
  }
}

TEST_F(FreeKickTest, FieldOfViewFollowsTheOrientation) {
  engine::Application::Facts().screenWidth = 540;
  engine::Application::Facts().screenHeight = 960;
  // Called directly, so the new screen facts count at once without running a frame.
  CameraManager::share->updateCameraFOV();
  EXPECT_FLOAT_EQ(world.mainCamera->fieldOfView(), 40);
  engine::Application::Facts().screenWidth = 960;
  engine::Application::Facts().screenHeight = 540;
  CameraManager::share->updateCameraFOV();
  EXPECT_FLOAT_EQ(world.mainCamera->fieldOfView(), 30);
}

TEST_F(FreeKickTest, TheMainCameraStandsBehindTheBall) {
  PlaceBall(0, -20);
  engine::Vector3 cam = world.mainCamera->transform()->position();
  EXPECT_NEAR(cam.x, 0, 1e-4f);
  EXPECT_NEAR(cam.y, 1.6f, 1e-4f);
  // Five units farther from the goal than the ball: -20 - 5 = -25.
  EXPECT_NEAR(cam.z, -25, 1e-4f);
}

TEST_F(FreeKickTest, TheThemeAlreadyPlayingIsNotStartedAgain) {
  SoundManager& s = *SoundManager::share;
  EXPECT_NE(s.playSoundBackGround(SOUND_NAME::BG_Crowd), nullptr);
  // Null is the answer for a theme that is already playing, not a failure to load.
  EXPECT_EQ(s.playSoundBackGround(SOUND_NAME::BG_Crowd), nullptr);
  engine::GameObject* fx = s.playSoundSFX(SOUND_NAME::Shoot);
  ASSERT_NE(fx, nullptr);
  auto* src = fx->GetComponent<engine::AudioSource>();
  ASSERT_NE(src->clip(), nullptr) << "the shipped clip Sound/shoot";
  s.setIsSFXOn(false);
  // Switching effects off must also mute a source that was created earlier.
  EXPECT_TRUE(src->mute);
}

// The listener methods play the manager's effects once a scene binds them;
// unbound, the shot events leave the manager silent.
TEST_F(FreeKickTest, SimpleSoundLogicPlaysOnlyWhatASceneBindsItTo) {
  auto* logic = engine::FindObjectOfType<SimpleSoundLogic>();
  ASSERT_NE(logic, nullptr);
  SoundManager& s = *SoundManager::share;
  Shoot::EventShoot();
  GoalDetermine::EventFinishShoot(true, Area::Top);
  EXPECT_TRUE(s.soundSFX.empty()) << "nothing binds it in the game scene";

  auto playing = [&](SOUND_NAME kind) {
    // Uses find because an effect that was never played has no entry; it then counts as not
    // playing and none is added.
    auto it = s.soundSFX.find(kind);
    return it != s.soundSFX.end() && it->second->GetComponent<engine::AudioSource>()->isPlaying();
  };
  Shoot::EventShoot.Add(logic, &SimpleSoundLogic::OnShoot);
  GoalDetermine::EventFinishShoot.Add(logic, &SimpleSoundLogic::OnFinish);
  struct Case {
    bool goal;
    Area area;
    std::vector<SOUND_NAME> heard;
  };
  // A corner goal swaps the normal hit sound for the extra one, and a miss brings just the crowd.
  // The listed sounds must play; another one playing would not fail the case.
  for (const Case& c : {Case{true, Area::Normal, {SOUND_NAME::Ball_Hit_Goal, SOUND_NAME::Crowd_Goal}},
                        Case{true, Area::CornerLeft, {SOUND_NAME::Ball_Hit_Goal_Extra, SOUND_NAME::Crowd_Goal}},
                        Case{false, Area::None, {SOUND_NAME::Crowd_Out}}}) {
    // Crowd_Goal is expected in two cases in a row, so without the stop the first case's sound
    // could pass for the second's.
    for (auto& [kind, go] : s.soundSFX) go->GetComponent<engine::AudioSource>()->Stop();
    GoalDetermine::EventFinishShoot(c.goal, c.area);
    for (SOUND_NAME kind : c.heard) EXPECT_TRUE(playing(kind)) << static_cast<int>(kind);
  }
  Shoot::EventShoot();
  EXPECT_TRUE(playing(SOUND_NAME::Shoot));
  // The events belong to the classes and not to the scene, so the bindings are undone before the
  // logic object goes away.
  Shoot::EventShoot.Remove(logic, &SimpleSoundLogic::OnShoot);
  GoalDetermine::EventFinishShoot.Remove(logic, &SimpleSoundLogic::OnFinish);
}

}  // namespace
