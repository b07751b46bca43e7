// The leaderboard's database on both stores, each in its own fresh place: a
// goal counted (a transaction, and the store's plain increment), waited for
// one after the other, as items per second; and one refresh of the 44 teams
// as the game does it: the season read on a worker, then the counts and ranks
// put into the team table on the main thread. Redis runs a redis-server of
// its own and is skipped without one. At the end: the ratio of each Redis
// figure to the SQLite one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/MainThreadDispatcher.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "game/TeamFlags.h"
#include "game/leaderboard/DoredaziLeaderBoardController.h"
#include "platform/database/RealtimeDatabase.h"
#include "testkit/RedisServer.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "doredazi-bench-leaderboard";
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

std::shared_ptr<platform::RealtimeDatabase> Open(const std::string& endpoint) {
  std::string error;
  auto db = platform::RealtimeDatabase::Open(endpoint, error);
  if (!db) std::fprintf(stderr, "bench: %s\n", error.c_str());
  return db;
}

void BM_GoalsCounted(benchmark::State& state, std::string endpoint, bool transaction) {
  auto db = Open(endpoint);
  if (!db) return state.SkipWithError("no database");
  platform::DatabaseReference team = db->GetReference("1_2026/Brazil");  // a season of its own
  auto addOne = [](std::optional<int64_t> stored) { return stored.value_or(0) + 1; };
  for (auto _ : state) {
    auto task = transaction ? team.RunTransaction(addOne) : team.IncrementAsync(1);
    task->Wait();
    if (!task->IsCompletedSuccessfully()) return state.SkipWithError("an update failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_RefreshOf44Teams(benchmark::State& state, std::string endpoint) {
  auto db = Open(endpoint);
  if (!db) return state.SkipWithError("no database");
  int goals = 1;
  for (const auto& team : TeamFlags::countries()) db->GetReference("7_2026").Child(team.Name).IncrementAsync(goals++ * 37)->Wait();

  auto clock = std::make_shared<engine::FakeClock>();
  engine::Engine eng(engine::Engine::Config{clock});
  auto* app = engine::GameObject::Create("__app");
  app->AddComponent<standardmodules::Utils::MainThreadDispatcher>();
  auto* board = app->AddComponent<DoredaziLeaderBoardController>();
  board->database = db;
  const int64_t july = engine::DateTime(2026, 7, 15).ticks;
  eng.Frame(1.0f / 60);
  for (auto _ : state) {
    auto read = board->RefreshScores(july, false);
    read->Wait();
    eng.Frame(1.0f / 60);  // the dispatcher hands the result to the table
  }
  if (TeamFlags::GetWcCountry("Wales")->Rank != 1) state.SkipWithError("the refresh did not reach the table");
  state.SetItemsProcessed(state.iterations());
  board->database.reset();
  engine::TaskPool::Drain();
}

// Items per second of every run by name, for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && run.counters.count("items_per_second"))
        rates_[run.benchmark_name()] = run.counters.at("items_per_second");
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, rate] : rates_) {
      const std::string::size_type at = name.find("/Redis");
      if (at == std::string::npos) continue;
      std::string peer = name;
      peer.replace(at, 6, "/SQLite");
      if (rates_.count(peer))
        std::printf("%s: Redis at %.2f x SQLite\n", name.substr(0, at).c_str(), rate / rates_[peer]);
    }
  }

 private:
  std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
  engine::Application::Facts().persistentDataPath = Folder().string();
  testkit::RedisServer redis;
  struct Store {
    const char* name;
    std::string endpoint;
  };
  std::vector<Store> stores = {{"SQLite", "sqlite:leaderboard.db"}};
  if (redis.started())
    stores.push_back({"Redis", redis.endpoint()});
  else
    std::printf("Redis benchmarks skipped: %s\n", redis.why().c_str());
  for (const Store& store : stores) {
    const std::string name = store.name;
    benchmark::RegisterBenchmark(("BM_GoalsCounted/Transaction/" + name).c_str(), BM_GoalsCounted, store.endpoint,
                                 true)
        ->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark(("BM_GoalsCounted/Increment/" + name).c_str(), BM_GoalsCounted, store.endpoint, false)
        ->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark(("BM_RefreshOf44Teams/" + name).c_str(), BM_RefreshOf44Teams, store.endpoint)
        ->Unit(benchmark::kMicrosecond)->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  engine::TaskPool::Drain();
  std::filesystem::remove_all(Folder());
  return 0;
}
