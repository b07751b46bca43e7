#pragma once
#include "data/analytics/PlayerStat.h"

namespace Assets::Scripts {

// The game's event record: its level is the run's goal count, and the mode
// goes to the engine's analytics under "ad_msg".
class PlayerStat : public StandardModule::PlayerStat {
 public:
  PlayerStat();
  nlohmann::ordered_json getDictionary() const override;
};

}  // namespace Assets::Scripts
