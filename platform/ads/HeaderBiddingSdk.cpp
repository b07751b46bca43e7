/*
 * Simulates bid requests: LoadAd settles at once whether a fetch gets a bid, but the answer
 * reaches the callbacks only after the script's latency, through ServicePump. Requests, key and
 * script share one process-wide State; its script is read from the settings on first use. A
 * pending answer is checked against the request's latest fetch number and the State's epoch, so a
 * newer fetch, DisposeFetch or Reset silences it while its timer still runs out.
 */
#include "platform/ads/HeaderBiddingSdk.h"

#include <cstdio>
#include <optional>
#include <random>

#include "engine/Log.h"
#include "platform/ServicePump.h"
#include "platform/SettingsFile.h"

namespace platform::ads {
namespace {

struct State {
  std::optional<HeaderBiddingScript> script;
  std::mt19937 random;
  std::string appKey;
  HeaderBiddingSdk::MediationHint network = HeaderBiddingSdk::MediationHint::None;
  std::vector<std::shared_ptr<HeaderBiddingSdk::AdRequest>> requests;
  uint64_t nextFetch = 0;
  uint64_t epoch = 0;
};

State& S() {
  static State state;
  return state;
}

HeaderBiddingScript& Script() {
  State& s = S();
  if (!s.script) {
    s.script = HeaderBiddingScript::Read(SettingsFile::Section(HeaderBiddingScript::kSection));
    // Seeding happens only here, so changing script().seed afterwards does not alter the draws.
    // Reset drops the script, and the next use seeds again.
    s.random.seed(s.script->seed);
  }
  return *s.script;
}

bool NextBids() {
  HeaderBiddingScript& s = Script();
  if (!s.bids.empty()) {
    bool bids = s.bids.front();
    s.bids.pop_front();
    return bids;
  }
  // The draw lies in [0, 1), so a rate of 0 never bids.
  return std::uniform_real_distribution<double>(0, 1)(S().random) < s.bidRate;
}

}  // namespace

HeaderBiddingScript HeaderBiddingScript::Read(const nlohmann::json& section) {
  HeaderBiddingScript s;
  ReadSetting(section, "latencySeconds", s.latencySeconds);
  ReadSetting(section, "bidRate", s.bidRate);
  ReadSetting(section, "seed", s.seed);
  return s;
}

std::string HeaderBiddingSdk::AdResponse::ToString() const {
  char text[96];
  std::snprintf(text, sizeof text, "bid %s %dx%d price point %.2f", bidId.c_str(), width, height, pricePoint);
  return text;
}

std::string HeaderBiddingSdk::AdError::ToString() const { return "error " + std::to_string(code) + ": " + message; }

HeaderBiddingSdk::AdRequest::AdRequest(int width, int height, std::string slotId)
    : width_(width), height_(height), slotId_(std::move(slotId)) {}

void HeaderBiddingSdk::AdRequest::LoadAd(std::function<void(const AdResponse&)> onSuccess,
                                         std::function<void(const AdError&)> onFailure) {
  // Loading revives a disposed request; the fetch disposed earlier stays silent because its number
  // no longer matches fetch_.
  disposed_ = false;
  const uint64_t fetch = fetch_ = ++S().nextFetch;
  const bool initialized = !S().appKey.empty();
  // Short-circuiting keeps a load without key or slot from using up a scripted outcome or a random
  // draw.
  const bool bids = initialized && !slotId_.empty() && NextBids();
  // The price cycles with the fetch number: fetch 1 gives 0.75, fetch 6 gives 2.00 and fetch 7 is
  // back at 0.50.
  AdResponse response{"hb-" + std::to_string(fetch), width_, height_, 0.5 + static_cast<double>(fetch % 7) * 0.25};
  AdError error = !initialized   ? AdError{-1, "The SDK is not initialised"}
                  : slotId_.empty() ? AdError{-2, "No slot"}
                                    : AdError{204, "No bid"};
  // The request must be owned by a shared_ptr, else the weak pointer is empty and neither callback
  // runs.
  ServicePump::After(Script().latencySeconds, [self = weak_from_this(), fetch, bids, response, error,
                                               epoch = S().epoch, onSuccess = std::move(onSuccess),
                                               onFailure = std::move(onFailure)] {
    auto request = self.lock();
    if (!request || S().epoch != epoch || request->disposed_ || request->fetch_ != fetch) return;
    if (bids)
      onSuccess(response);
    else
      onFailure(error);
  });
}

void HeaderBiddingSdk::AdRequest::DisposeFetch() { disposed_ = true; }

HeaderBiddingScript& HeaderBiddingSdk::script() { return Script(); }

void HeaderBiddingSdk::Initialize(const std::string& appKey) { S().appKey = appKey; }
bool HeaderBiddingSdk::IsInitialized() { return !S().appKey.empty(); }
void HeaderBiddingSdk::SetMediationNetwork(MediationHint network) { S().network = network; }
HeaderBiddingSdk::MediationHint HeaderBiddingSdk::MediationNetwork() { return S().network; }
const std::string& HeaderBiddingSdk::AppKey() { return S().appKey; }

std::shared_ptr<HeaderBiddingSdk::AdRequest> HeaderBiddingSdk::BannerRequest(int width, int height,
                                                                            const std::string& slotId) {
  // The list shares ownership, so a request outlives its caller's pointer until Reset.
  S().requests.push_back(std::make_shared<AdRequest>(width, height, slotId));
  return S().requests.back();
}

std::shared_ptr<HeaderBiddingSdk::AdRequest> HeaderBiddingSdk::InterstitialRequest(const std::string& slotId) {
  return BannerRequest(0, 0, slotId);
}

const std::vector<std::shared_ptr<HeaderBiddingSdk::AdRequest>>& HeaderBiddingSdk::Requests() {
  return S().requests;
}

void HeaderBiddingSdk::Reset() {
  State& s = S();
  s.script.reset();
  s.appKey.clear();
  s.network = MediationHint::None;
  s.requests.clear();
  // Silences answers pending for requests a caller still holds, which clearing the list would not
  // do. nextFetch runs on, so bid ids do not repeat after a reset.
  ++s.epoch;
}

}  // namespace platform::ads
