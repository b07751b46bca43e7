#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "carried_over/cassettes/CassettePlayer.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

namespace carried_over::scenes {

// Replays a recording in the cassette test scene as a match would: the
// waves run for a fixed time each and the player's due actions play as the
// wave's clock reaches them, shown on the screen.
class CassetteReplay : public engine::Behaviour {
 public:
  static constexpr float kWaveSeconds = 6;

  engine::Ref<engine::Text> clockText, playedText, leftText, descriptionText, configText;
  int32_t wave = 1;
  float waveTime = 0;

  // Loads the recording into a player of its own and starts at wave 1.
  void Load(const std::string& recording, const StandardModules::VxFirebase::Cassettes::CassetteMetadata& metadata);
  void Update() override;
  void OnDestroy() override;

  const std::vector<std::string>& played() const;
  StandardModules::VxFirebase::Cassettes::CassettePlayer* player() const;

 private:
  class ShowingPlayer;
  void Show();
  std::shared_ptr<ShowingPlayer> player_;
};

}  // namespace carried_over::scenes
