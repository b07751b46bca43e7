// Headless play as `doredazi --headless --autoplay 50` runs it, a whole
// process from its start: the start-up, the menu, the game scene and fifty
// kicks at 60 frames a game second. The figure is game time over the CPU
// time the process used (goal: at least 500 times real time).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "ChildProcess.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

void BM_HeadlessAutoplay50(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("doredazi-bench-headless-" + std::to_string(getpid()));
  std::vector<double> speeds, cpuPerFrame;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    bench::ChildRun run = bench::RunChild(
        {DOREDAZI_EXE, "--headless", "--autoplay", "50", "--seed", "7", "--data-dir", dir.string()});
    double frames = bench::Field(run.Line("frames="), "frames");
    if (!run.started || run.exitCode != 0 || frames <= 0) {
      state.SkipWithError("the autoplay run failed");
      break;
    }
    state.SetIterationTime(run.cpuSeconds);
    speeds.push_back(frames * kFrameSeconds / run.cpuSeconds);
    cpuPerFrame.push_back(run.cpuSeconds / frames * 1e6);
  }
  std::filesystem::remove_all(dir);
  if (speeds.empty()) return;
  double speed = bench::Median(speeds);
  state.counters["x_real_time"] = speed;
  state.counters["cpu_us_per_frame"] = bench::Median(cpuPerFrame);
  bench::Figure("headless play, --autoplay 50 (median of " + std::to_string(speeds.size()) + " processes)", speed,
                "x real time", ">= 500x", speed >= 500,
                "CPU " + std::to_string(static_cast<int>(bench::Median(cpuPerFrame) + 0.5)) + " us a frame");
}
BENCHMARK(BM_HeadlessAutoplay50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCH_MAIN_WITH_FIGURES();
