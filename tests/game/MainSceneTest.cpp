#include "engine/Scene.h"
#include "game/GameController.h"
#include "game/scene/MainWorld.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/shooting/Shoot.h"
#include "testkit/EngineFixture.h"

namespace {

class MainSceneTest : public testkit::EngineTest {};

// The whole game scene, world and screens: the first run is playable at once
// and plays from the controller's initial keeper level, which the keeper's own
// first-frame set-up does not undo.
TEST_F(MainSceneTest, TheFirstRunIsPlayableFromTheInitialKeeperLevel) {
  RegisterMainScene();
  engine::SceneManager::LoadScene("Main");
  Frames(5);
  ASSERT_TRUE(GameController::Instance);
  ASSERT_TRUE(GoalKeeperLevel::share);
  EXPECT_EQ(GoalKeeperLevel::share->_level, GameController::Instance->initialGKLevel);
  ASSERT_TRUE(Shoot::share);
  EXPECT_TRUE(Shoot::share->isShooting());
}

}  // namespace
