#include "app/Scenes.h"

#include "app/StartupScenes.h"
#include "game/scene/MainWorld.h"

namespace app {

void RegisterScenes() {
  RegisterStartupScenes();
  RegisterMainScene();
}

}  // namespace app
