#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::ads {

// How the header-bidding stand-in answers: after a latency, a bid or a
// failure, by the next scripted outcome, else drawn from a seeded source.
// The defaults are the settings file's "headerBidding" section.
struct HeaderBiddingScript {
  static constexpr const char* kSection = "headerBidding";
  double latencySeconds = 0.3;
  double bidRate = 0.8;
  uint32_t seed = 7;
  std::deque<bool> bids;  // taken first: true bids, false fails

  static HeaderBiddingScript Read(const nlohmann::json& section);
};

// Stand-in for the header-bidding SDK that puts a bid in front of the
// mediation SDK's own auction. Its application key and slot ids are
// account values: none of them is ever logged or shown in a text.
class HeaderBiddingSdk {
 public:
  enum class MediationHint { None, AdMediationSdk };

  struct AdResponse {
    std::string bidId;
    int width = 0, height = 0;  // 0 x 0: an interstitial
    double pricePoint = 0;
    std::string ToString() const;
  };
  struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const;
  };

  // One request for one slot; a new fetch releases the old one's answer.
  class AdRequest : public std::enable_shared_from_this<AdRequest> {
   public:
    AdRequest(int width, int height, std::string slotId);
    void LoadAd(std::function<void(const AdResponse&)> onSuccess, std::function<void(const AdError&)> onFailure);
    // The answer of a fetch in flight is dropped.
    void DisposeFetch();
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& slotId() const { return slotId_; }
    bool disposed() const { return disposed_; }

   private:
    int width_, height_;
    std::string slotId_;
    bool disposed_ = false;
    uint64_t fetch_ = 0;
  };

  static HeaderBiddingScript& script();
  static void Initialize(const std::string& appKey);
  static bool IsInitialized();
  static void SetMediationNetwork(MediationHint network);
  static MediationHint MediationNetwork();

  static std::shared_ptr<AdRequest> BannerRequest(int width, int height, const std::string& slotId);
  static std::shared_ptr<AdRequest> InterstitialRequest(const std::string& slotId);
  // Every request made, oldest first (tests).
  static const std::vector<std::shared_ptr<AdRequest>>& Requests();
  static const std::string& AppKey();
  static void Reset();
};

}  // namespace platform::ads
