// CPU time of one frame of the game scene while a kick is in the air: the
// scene the executable runs ("Main" with its screens, HUD and
// `GameController`, entered from the menu after the start-up), physics
// included, no renderer. Frames are timed one by one over twenty kicks of
// the headless demo's scripted player.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchFigures.h"
#include "GameFrame.h"

namespace {

void BM_MainSceneFrameDuringAKick(benchmark::State& state) {
  std::vector<double> cpu;
  for (auto _ : state) {
    for (const bench::FrameSample& s : bench::PlayAndTimeKicks(20)) cpu.push_back(s.engineCpuMicros);
    state.SetIterationTime(bench::Median(cpu) / 1e6);
  }
  if (cpu.empty()) {
    state.SkipWithError("no kick was in the air");
    return;
  }
  state.counters["median_us"] = bench::Median(cpu);
  state.counters["p95_us"] = bench::Percentile(cpu, 0.95);
  state.counters["frames"] = static_cast<double>(cpu.size());
  // 500 times real time leaves 33 us for a frame of 1/60 s.
  bench::Figure("one frame of \"Main\" during a kick, CPU (median of " + std::to_string(cpu.size()) + " frames)",
                bench::Median(cpu), "us", "< 33 us", bench::Median(cpu) < 33,
                "p95 " + std::to_string(static_cast<int>(bench::Percentile(cpu, 0.95))) + " us");
}
BENCHMARK(BM_MainSceneFrameDuringAKick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);

}  // namespace

BENCH_MAIN_WITH_FIGURES();
