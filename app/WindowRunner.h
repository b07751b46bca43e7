#pragma once
#include "app/Options.h"

namespace app {

// True when this run should go through the front end: a display is there
// and --headless was not given, or a screenshot or frame-time figures were
// asked for (offscreen without a display).
bool WantsFrontEnd(const Options& options);

// Boots the engine with the application's scenes and shows it in a window
// (offscreen when there is no display). Returns the exit code.
int RunWindowed(const Options& options);

}  // namespace app
