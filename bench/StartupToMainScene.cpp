// Wall time from a process start to the activation of the main scene, as a
// player sees it: `doredazi` started headless and paced at 60 frames a
// second, on a second run over the same data folder (the first run of a
// version waits longer for remote configuration). The frame count beside
// it is the figure the start-up's rules bound: one stage step per frame,
// and the main scene activated once its load reached 90 %.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "ChildProcess.h"

namespace {

// Frames the rules need, the activation's frame included: the splash asks
// for "_preload" on its first frame and the engine's background load takes
// three more to reach 90 %, activating on the fifth, where stage 0 runs; one
// stage step per frame after that (1, 2, 3 three times while the fetch's
// service calls answer a frame after each request, 4, 5, 6, 9, 10, two frames
// of the attribution start, 8, 14, 11), and the main scene's load, long past
// 90 %, activates at the start of the frame after stage 11.
constexpr int kRuleFrames = 21;

bench::ChildRun StartOnce(const std::filesystem::path& dir) {
  return bench::RunChild({DOREDAZI_EXE, "--headless", "--realtime", "--until-scene", "MainMenu", "--frames", "600",
                          "--data-dir", dir.string()},
                         "frames=");
}

bool ReachedMenu(const bench::ChildRun& run) {
  return run.started && run.secondsToMarker > 0 && run.Line("frames=").find("scene=MainMenu") != std::string::npos;
}

void BM_StartupToMainScene(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("doredazi-bench-startup-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  bench::ChildRun first = StartOnce(dir);
  if (!ReachedMenu(first)) {
    state.SkipWithError("the first run did not reach the main scene");
    return;
  }
  std::vector<double> ms, frames;
  for (auto _ : state) {
    bench::ChildRun run = StartOnce(dir);
    if (!ReachedMenu(run)) {
      state.SkipWithError("a second run did not reach the main scene");
      break;
    }
    state.SetIterationTime(run.secondsToMarker);
    ms.push_back(run.secondsToMarker * 1000);
    frames.push_back(bench::Field(run.Line("frames="), "frames"));
  }
  std::filesystem::remove_all(dir);
  if (ms.empty()) return;
  double frameCount = bench::Median(frames);
  state.counters["frames"] = frameCount;
  bench::Figure("start-up to the main scene, second run, 60 fps: frames", frameCount, "frames",
                "<= " + std::to_string(kRuleFrames) + " (the stage rules)", frameCount <= kRuleFrames);
  bench::Note("start-up to the main scene, second run, 60 fps: wall time (median of " + std::to_string(ms.size()) +
                  " processes)",
              bench::Median(ms), "ms",
              "first run " + std::to_string(static_cast<int>(first.secondsToMarker * 1000 + 0.5)) + " ms, " +
                  std::to_string(static_cast<int>(bench::Field(first.Line("frames="), "frames"))) + " frames");
}
BENCHMARK(BM_StartupToMainScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCH_MAIN_WITH_FIGURES();
