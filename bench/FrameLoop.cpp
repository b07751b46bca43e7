// The frame loop's own cost: objects that each update and run a step, and
// many steps resumed in one frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
 public:
  int updates = 0;
  int steps = 0;
  void Update() override { ++updates; }
};

// Never finishes, so each started copy gives the frame loop one step to resume per frame; `count`
// must outlive it.
Coroutine EveryFrame(int* count) {
  for (;;) {
    ++*count;
    co_await NextFrame();
  }
}

// Per object per frame: the counter reads as time per object.
benchmark::Counter PerObject(int objects) {
  // The inverted rate is the elapsed time divided by objects times iterations: 1000 objects over
  // 100 iterations in 0.2 s read as 2 us.
  return benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  auto clock = std::make_shared<FakeClock>();
  Engine eng(Engine::Config{clock});
  for (int i = 0; i < objects; ++i) {
    auto* s = GameObject::Create("spinner")->AddComponent<Spinner>();
    s->StartCoroutine(EveryFrame(&s->steps));
  }
  // One untimed frame first, so the work of an object's first frame stays out of the measurement.
  eng.Frame(1.0f / 60);
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    eng.Frame(1.0f / 60);
  }
  state.counters["per_object"] = PerObject(objects);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000);

void BM_ResumeSteps(benchmark::State& state) {
  const int steps = static_cast<int>(state.range(0));
  auto clock = std::make_shared<FakeClock>();
  Engine eng(Engine::Config{clock});
  auto* host = GameObject::Create("host")->AddComponent<Spinner>();
  // All steps sit on one host, so a frame runs a single Update beside the 10000 resumed steps and
  // the time is nearly all resuming.
  for (int i = 0; i < steps; ++i) host->StartCoroutine(EveryFrame(&host->steps));
  eng.Frame(1.0f / 60);
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    eng.Frame(1.0f / 60);
  }
  state.counters["per_step"] = PerObject(steps);
}
BENCHMARK(BM_ResumeSteps)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
