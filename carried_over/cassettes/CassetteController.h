#pragma once
#include <optional>
#include <random>
#include <string>

#include "carried_over/cassettes/UserCassetteConfig.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace StandardModules::VxFirebase::Cassettes {

// The scene's one cassette controller: reads the user-cassette configuration
// once the bundles are ready outside the start-up scene, and keeps the two
// random sources of a replay. A second controller removes its own object.
class CassetteController : public engine::Behaviour {
 public:
  // Made on a new object when there is none.
  static CassetteController* Instance();

  std::optional<UserCassetteConfig> userCassetteConfig;
  std::string PreviousMatchupRecordingID;
  std::optional<std::mt19937> syncedRandom, otherRandom;
  bool initialized = false;

  void Awake() override;
  void Update() override;

  // The opponent's boss waves draw from the source seeded by the playing
  // cassette's recording time, so they repeat with the cassette; everything
  // else from one seeded by now.
  std::mt19937& GetRandom(bool isPlayer, bool isBossWave);

 private:
  static inline engine::Ref<CassetteController> instance_;
};

}  // namespace StandardModules::VxFirebase::Cassettes
