#pragma once
#include <functional>
#include <memory>

#include "app/Options.h"
#include "engine/Clock.h"

namespace app {

// The machine's time as a run meets it: the wall clock and a sleep. A test
// gives a fake clock that its sleep moves on.
struct RunEnvironment {
  std::shared_ptr<engine::Clock> wallClock;
  std::function<void(double seconds)> sleep;
  static RunEnvironment Machine();
};

// True when this run draws: in a window when there is a display and
// --headless was not given, else offscreen when a screenshot or frame-time
// figures were asked for.
bool WantsFrontEnd(const Options& options);

// The exit code of a run that went well but could not save everything.
inline constexpr int kSavesFailedExitCode = 3;

// Boots the engine with the application's scenes and runs its frames as the
// options ask (in a window, offscreen or headless; fixed frames of --dt, or
// paced to the wall clock), with the scripted player of --autoplay and the
// screenshot at its moment. Returns the exit code (kSavesFailedExitCode
// when all went well but a save failed).
int Run(const Options& options, const RunEnvironment& environment = RunEnvironment::Machine());

}  // namespace app
