#pragma once
#include "data/analytics/PlayerStat.h"

namespace Assets::Scripts {

// The game's event record: its level is the run's goal count, an "Ad View"
// is marked single-player, and the engine's analytics get the game's own
// dictionary, with the mode under "ad_msg".
class PlayerStat : public StandardModule::PlayerStat {
 public:
  PlayerStat();
  using StandardModule::PlayerStat::SendEvent;
  void SendEvent(const std::string& eventName, bool adEvent) override;
  platform::NamedValues getDictionary() const override;
};

}  // namespace Assets::Scripts
