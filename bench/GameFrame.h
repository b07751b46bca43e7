#pragma once
// The game as the executable runs it, for the benches of its frames: the
// start-up, the menu, then "Main" with screens, HUD and `GameController`,
// played by the headless demo's scripted player. Each frame is timed
// (thread CPU time, and wall time) and kept when it falls while a kick is in
// the air: from the kick until the shot is decided.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Session.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/Shoot.h"

namespace bench {

inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct FrameSample {
  double engineCpuMicros = 0;  // the engine frame, CPU time of this thread
  double wallMicros = 0;       // the whole frame, `draw` included
  // Filled by `draw`: its CPU time on this thread, and its wall time spent
  // waiting for the rasteriser to finish.
  double drawCpuMicros = 0;
  double gpuWaitMicros = 0;
};

constexpr int kMaxFrames = 200000;  // far more than any number of kicks here takes

// Plays `kicks` kicks and returns the samples of the frames in flight.
// `draw` runs after each engine frame, inside the frame's wall time.
inline std::vector<FrameSample> PlayAndTimeKicks(int kicks, const std::function<void(FrameSample&)>& draw = {}) {
  auto dir = std::filesystem::temp_directory_path() / ("doredazi-bench-game-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::vector<FrameSample> samples;
  {
    app::Options options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = dir.string();
    auto clock = app::FixedFrameClock(engine::SystemClock());
    app::Session session(options, clock, true);
    engine::Engine& eng = session.engine();
    bool inFlight = false;
    auto kicked = Shoot::EventShoot.Add([&] { inFlight = true; }, nullptr);
    auto decided = GoalDetermine::EventFinishShoot.Add([&](bool, Area) { inFlight = false; }, nullptr);
    // The demo's lines would bury the table: its output goes nowhere meanwhile.
    std::fflush(stdout);
    int saved = dup(STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    app::Autoplay::Begin(kicks);
    // The demo quits the application once its kicks are played.
    for (int frame = 0; frame < kMaxFrames && !engine::Application::Facts().quitRequested; ++frame) {
      clock->Advance(options.dt);
      bool kept = inFlight;
      FrameSample sample;
      auto wall = std::chrono::steady_clock::now();
      double cpu = ThreadCpuSeconds();
      eng.Frame(options.dt);
      sample.engineCpuMicros = (ThreadCpuSeconds() - cpu) * 1e6;
      if (draw) draw(sample);
      sample.wallMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wall).count();
      if (kept) samples.push_back(sample);
    }
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(null);
    Shoot::EventShoot.Remove(kicked);
    GoalDetermine::EventFinishShoot.Remove(decided);
  }
  std::filesystem::remove_all(dir);
  return samples;
}

}  // namespace bench
