#pragma once
#include "app/Options.h"

namespace app {

// The exit code of a run that went well but could not save everything.
inline constexpr int kSavesFailedExitCode = 3;

// Boots the engine with the application's scenes and runs frames until the
// frame budget is spent or the application quits. Returns the exit code.
int RunHeadless(const Options& options);

}  // namespace app
