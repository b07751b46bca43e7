#include "app/Scenes.h"

#include "app/StartupScenes.h"

namespace app {

void RegisterScenes() { RegisterStartupScenes(); }

}  // namespace app
