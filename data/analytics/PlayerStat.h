#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace StandardModule {

// One analytics event: its public fields are the event's parameters, in
// payload order.
class PlayerStat {
 public:
  static constexpr const char* NoIDTag = "000000";

  explicit PlayerStat(bool useDefaultValues = true);
  virtual ~PlayerStat() = default;

  std::string counter, type, type_2, game_mode, game_mode_2, end_state, boss_info;
  int32_t currentLevel = 0;
  float price = 0;
  int32_t moves = 0, score = 0, currentBalance = 0, grantBalance = 0;
  std::string ad_type, ad_error, ad_unit_id, ad_action, ad_ready, language, app_version, levels_version, kingdom,
      rconfig3;

  void SendEvent(const std::string& eventName);
  void SendAdEvent(const std::string& eventName);
  void SanityCheckValues();
  // The record as one JSON object, fields in declaration order.
  std::string Payload() const;
  virtual nlohmann::ordered_json getDictionary() const;

  // What was sent this run, oldest first: the event name and its payload.
  struct Sent {
    std::string name;
    std::string payload;
  };
  static const std::vector<Sent>& SentEvents();
  static void ClearSentEvents();

 protected:
  virtual void SendEvent(const std::string& eventName, bool adEvent);
};

}  // namespace StandardModule
