#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/SendableEvent.h"
#include "platform/AnalyticsService.h"

namespace StandardModule {

// One analytics event: its public fields are the event's parameters, in
// payload order. A text field may be unset (null), which the dictionaries
// leave out and the other forms send as an empty text.
//
// One send fans the event out, in order, to the hang report's breadcrumbs,
// the analytics service (once remote configuration has succeeded, under its
// mapped name, when the attribution SDK's device id arrives), the
// attribution SDK (the payload), the engine's analytics (the dictionary) and,
// sampled, the monitoring endpoint. A record made with std::make_shared is
// kept alive until the device id has come back and read as it stands then;
// one on the sender's stack is copied as it stands when sent.
class PlayerStat : public SendableEvent, public std::enable_shared_from_this<PlayerStat> {
 public:
  using Text = std::optional<std::string>;
  static constexpr const char* NoIDTag = "000000";

  // With defaults: the system language, the version, the experiment tag and
  // the measured frame rate; without, every field stays unset.
  explicit PlayerStat(bool useDefaultValues = true);
  PlayerStat(const PlayerStat&) = default;
  ~PlayerStat() override = default;

  Text counter, type, type_2, game_mode, game_mode_2, end_state, boss_info;
  int32_t currentLevel = 0;
  float price = 0;
  int32_t moves = 0, score = 0, currentBalance = 0, grantBalance = 0;
  Text ad_type, ad_error, ad_unit_id, ad_action, ad_ready, language, app_version, levels_version, kingdom, rconfig3;

  void SendEvent(const std::string& eventName) override;
  void SendAdEvent(const std::string& eventName);
  void SanityCheckValues();

  virtual void SendAppsflyerEvent(const std::string& eventName);
  virtual void SendEvent(const std::string& eventName, bool adEvent);
  // The analytics service's 25 parameters; `kochavaId` is the attribution
  // SDK's device id, sent in two halves.
  virtual std::vector<platform::AnalyticsService::Parameter> getFBParams(const std::string& kochavaId) const;
  // The engine analytics' dictionary.
  virtual platform::NamedValues getDictionary() const;
  virtual std::vector<std::pair<std::string, std::string>> GetStringDictionary() const;

  // The record as one JSON object of its 23 fields, in declaration order.
  std::string Payload() const;

 protected:
  // The dictionaries' rule: a text goes in under its key only when set.
  static void PutWhenSet(platform::NamedValues& dictionary,
                         std::initializer_list<std::pair<const char*, const Text&>> texts);

 private:
  void SendToAnalyticsService(const std::string& eventName);
  void PostToMonitoringWhenSampled(const std::string& eventName);
};

}  // namespace StandardModule
