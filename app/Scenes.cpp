#include "app/Scenes.h"

#include "app/MenuScenes.h"
#include "app/StartupScenes.h"

namespace app {

void RegisterScenes() {
  RegisterStartupScenes();
  RegisterMenuScenes();
}

}  // namespace app
