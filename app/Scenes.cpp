/*
 * Gathers the scene registrations of all modules in one call and names the scene that is reached
 * through the start-up.
 */
#include "app/Scenes.h"

#include "app/DeviceFactsScene.h"
#include "app/MenuScenes.h"
#include "app/StartupScenes.h"
#include "carried_over/scenes/CarriedOverScenes.h"
#include "engagement/EngagementScene.h"
#include "game/scene/MainWorld.h"
#include "game/scene/PracticeScenes.h"

namespace app {

// The start-up scenes stay first: Session opens scene 0 when none is asked for.
void RegisterScenes() {
  RegisterStartupScenes();
  RegisterMainScene();
  RegisterMenuScenes();
  RegisterPracticeScenes();
  RegisterDeviceFactsScene();
  carried_over::scenes::RegisterCarriedOverScenes();
  RegisterEngagementScene();
}

bool EnteredAfterStartUp(const std::string& scene) { return scene == EngagementShowcase::kSceneName; }

}  // namespace app
