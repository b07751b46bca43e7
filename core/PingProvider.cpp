#include "core/PingProvider.h"

namespace StandardModules::DeviceInfo {

void PingProvider::Start() {
  if (autoStartPings) StartRoutine();
}

void PingProvider::StartRoutine() {
  if (Running()) return;
  pingCo = StartCoroutine(PingRoutine());
}

engine::Coroutine PingProvider::PingRoutine() {
  if (ips.empty()) {
    pingCo = {};
    co_return;
  }
  co_await engine::WaitForEndOfFrame();
  startTime.assign(ips.size(), 0);
  lastResult.assign(ips.size(), 0);
  while (Running()) co_await engine::NextFrame();
}

int64_t PingProvider::GetPing() const {
  if (ips.empty() || lastResult.empty()) return -1;
  int64_t sum = 0, count = 0;
  for (int64_t r : lastResult)
    if (r > 0) {
      sum += r;
      ++count;
    }
  return count ? sum / count : -1;
}

}  // namespace StandardModules::DeviceInfo
