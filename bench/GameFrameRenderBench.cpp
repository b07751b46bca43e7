// One frame of the game with its picture: the scene the executable runs
// ("Main" with screens and HUD, during a kick), drawn at 540 x 960 on Mesa's
// software renderer without a display, with a fixed number of rasteriser
// threads (LP_NUM_THREADS, 4 unless set). Goal: median under 4 ms. The
// frame's CPU time (the engine's frame and the drawing calls on this thread)
// and the wall time spent waiting for the rasteriser are reported apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "GameFrame.h"
#include "engine/Application.h"
#include "frontend/FrontEnd.h"

namespace {

void BM_GameFrameRendered(benchmark::State& state) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("LP_NUM_THREADS", "4", 0);
  engine::Application::Facts() = engine::DefaultAppFacts();
  frontend::FrontEnd frontEnd(frontend::FrontEndOptions{.window = false});
  if (frontEnd.mode() != frontend::FrontEndMode::Offscreen) {
    state.SkipWithError(("no offscreen GL: " + frontEnd.whyNotWindow()).c_str());
    return;
  }
  std::vector<bench::FrameSample> samples;
  for (auto _ : state) {
    samples = bench::PlayAndTimeKicks(8, [&](bench::FrameSample& s) {
      double cpu = bench::ThreadCpuSeconds();
      frontEnd.Render();
      s.drawCpuMicros = (bench::ThreadCpuSeconds() - cpu) * 1e6;
      s.gpuWaitMicros = frontEnd.lastPresentSeconds() * 1e6;
    });
  }
  if (samples.empty()) {
    state.SkipWithError("no kick was in the air");
    return;
  }
  std::vector<double> wall, engineCpu, drawCpu, cpu, gpu;
  for (const bench::FrameSample& s : samples) {
    wall.push_back(s.wallMicros / 1000);
    engineCpu.push_back(s.engineCpuMicros / 1000);
    drawCpu.push_back(s.drawCpuMicros / 1000);
    cpu.push_back((s.engineCpuMicros + s.drawCpuMicros) / 1000);
    gpu.push_back(s.gpuWaitMicros / 1000);
  }
  state.counters["median_ms"] = bench::Median(wall);
  state.counters["p95_ms"] = bench::Percentile(wall, 0.95);
  state.counters["cpu_ms"] = bench::Median(cpu);
  state.counters["gpu_wait_ms"] = bench::Median(gpu);
  char split[256];
  std::snprintf(split, sizeof split,
                "p95 %.2f ms; CPU %.2f ms (engine %.3f, drawing %.2f); waiting for the rasteriser %.2f ms; "
                "LP_NUM_THREADS=%s",
                bench::Percentile(wall, 0.95), bench::Median(cpu), bench::Median(engineCpu), bench::Median(drawCpu),
                bench::Median(gpu), std::getenv("LP_NUM_THREADS"));
  bench::Figure("a frame of \"Main\" during a kick at 540 x 960, llvmpipe (median of " +
                    std::to_string(samples.size()) + " frames)",
                bench::Median(wall), "ms", "< 4 ms", bench::Median(wall) < 4, split);
}
BENCHMARK(BM_GameFrameRendered)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCH_MAIN_WITH_FIGURES();
