#pragma once
#include "app/Options.h"

namespace app {

// Boots the engine with the application's scenes and runs frames until the
// frame budget is spent or the application quits. Returns the exit code.
int RunHeadless(const Options& options);

}  // namespace app
