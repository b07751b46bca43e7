#pragma once
// The figures a bench stands for: each printed once its benchmarks ran, as
// "figure:" lines with the value beside its goal, the peer's ratio where one
// ran in the same process, and the machine's load (the machine is shared, so a
// wall time means little without it). `make bench` gathers these lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace bench {

inline std::string MachineLoad() {
  std::ifstream f("/proc/loadavg");
  double one = 0, five = 0, fifteen = 0;
  f >> one >> five >> fifteen;
  char text[96];
  std::snprintf(text, sizeof text, "load %.1f %.1f %.1f on %u cores", one, five, fifteen,
                std::thread::hardware_concurrency());
  return text;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t mid = v.size() / 2;
  return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

inline double Percentile(std::vector<double> v, double share) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(share * static_cast<double>(v.size())))];
}

inline std::vector<std::string>& Figures() {
  static std::vector<std::string> lines;
  return lines;
}

// `goal` reads like "< 4 ms"; `met` says whether the value reaches it.
inline void Figure(const std::string& name, double value, const std::string& unit, const std::string& goal, bool met,
                   const std::string& extra = "") {
  char text[512];
  std::snprintf(text, sizeof text, "figure: %s: %.4g %s (goal %s: %s)%s%s | %s", name.c_str(), value, unit.c_str(),
                goal.c_str(), met ? "met" : "NOT met", extra.empty() ? "" : " | ", extra.c_str(),
                MachineLoad().c_str());
  Figures().push_back(text);
}

// A figure without a goal of its own, shown for what it explains.
inline void Note(const std::string& name, double value, const std::string& unit, const std::string& extra = "") {
  char text[512];
  std::snprintf(text, sizeof text, "figure: %s: %.4g %s%s%s | %s", name.c_str(), value, unit.c_str(),
                extra.empty() ? "" : " | ", extra.c_str(), MachineLoad().c_str());
  Figures().push_back(text);
}

// Work that needs every benchmark's result (a ratio to a peer): run after
// the benchmarks, before the figures are printed.
inline std::vector<std::function<void()>>& Finishers() {
  static std::vector<std::function<void()>> f;
  return f;
}
inline void AtEnd(std::function<void()> f) { Finishers().push_back(std::move(f)); }

inline int RunAndPrintFigures(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (auto& f : Finishers()) f();
  for (const std::string& line : Figures()) std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace bench

#define BENCH_MAIN_WITH_FIGURES() \
  int main(int argc, char** argv) { return bench::RunAndPrintFigures(argc, argv); }
