/*
 * Runs one coroutine that keeps an echo in flight for each address and turns the answers into a
 * mean. StartRoutine launches it, each pass sends, harvests or drops echoes, and GetPing reads
 * only lastResult. activePings, startTime and lastResult run parallel to ips, so one index serves
 * all four. Clearing pingCo is the stop signal that the loop tests before each pass.
 */
#include "core/PingProvider.h"

#include <algorithm>

#include "core/VxGameManager.h"
#include "engine/DateTime.h"
#include "engine/Log.h"

namespace StandardModules::DeviceInfo {
namespace {

int64_t NowUnixMs() {
  return (engine::DateTime::UtcNow().ticks - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
}

}  // namespace

PingSettings PingSettings::Read(const nlohmann::json& section) {
  PingSettings s;
  platform::ReadSetting(section, "addresses", s.addresses);
  return s;
}

PingProvider::PingProvider() : ips(PingSettings::Current().addresses) {}

// Hands out a reference to one static, so assigning to it changes every echo made afterwards.
PingProvider::PingFactory& PingProvider::MakePing() {
  static PingFactory factory = [](const std::string& address) {
    return std::make_shared<platform::net::IcmpEcho>(address);
  };
  return factory;
}

void PingProvider::Start() {
  if (autoStartPings) StartRoutine();
}

void PingProvider::StartRoutine() {
  if (Running()) return;
  // With no address the routine clears pingCo during this call, but the assignment then stores the
  // finished handle, hence the second clearing below.
  pingCo = StartCoroutine(PingRoutine());
  if (!pingCo.running()) pingCo = {};  // it ended at once (no address)
}

int64_t PingProvider::AcceptablePing() const {
  auto* manager = engine::FindObjectOfType<StandardModule::VxGameManager>();
  return manager ? manager->acceptablePing : 1000;
}

engine::Coroutine PingProvider::PingRoutine() {
  if (ips.empty()) {
    pingCo = {};
    co_return;
  }
  // This pause lets StartRoutine store the handle first; otherwise the loop would find pingCo.id()
  // still 0 and end at once.
  co_await engine::WaitForEndOfFrame();
  // The vectors are sized once per run, so ips must keep its length while the routine is running.
  activePings.assign(ips.size(), nullptr);
  startTime.assign(ips.size(), 0);
  lastResult.assign(ips.size(), 0);
  // Resume when an echo in flight has its answer, or when an address has
  // none in flight (harvested or dropped): every address is pinged again at
  // once, also while the others stay silent.
  auto answeredOrIdle = [this] {
    for (auto& ping : activePings)
      if (!ping || ping->isDone()) return true;
    return false;
  };
  while (pingCo.id() != 0) {
    const int64_t now = NowUnixMs();
    const int64_t limit = AcceptablePing();
    for (size_t i = 0; i < ips.size(); ++i) {
      auto& ping = activePings[i];
      if (!ping) {
        ping = MakePing()(ips[i]);
        startTime[i] = now;
      } else if (ping->isDone()) {
        // A reported time of 0 is stored as -1, because 0 in lastResult means no answer yet.
        lastResult[i] = ping->time() == 0 ? -1 : ping->time();
        startTime[i] = now;
        // The empty slot makes answeredOrIdle true, so the following pass sends the next echo to
        // this address.
        ping = nullptr;
        engine::Debug::Log("Got ping response from " + ips[i] + " - " + std::to_string(lastResult[i]) + "ms");
      } else if (now - startTime[i] > limit) {
        lastResult[i] = -1;
        ping = nullptr;
      }
    }
    engine::Yield untilAnswered = engine::WaitUntil(answeredOrIdle);
    co_await untilAnswered;
  }
  std::fill(activePings.begin(), activePings.end(), nullptr);
}

// Lost and unanswered addresses don't weigh on the mean: results 40, 61, -1 and 0 give 101 / 2 =
// 50.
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
