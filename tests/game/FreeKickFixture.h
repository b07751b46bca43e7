#pragma once
#include <optional>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "game/scene/MainWorld.h"
#include "game/scene/ScriptedPlayer.h"
#include "game/shooting/Area.h"
#include "game/shooting/Shoot.h"
#include "testkit/EngineFixture.h"

// The game scene's world with a stand-in for the match controller: each
// shot's end is recorded, and 1.5 s later the turn is reset as the match
// does it.
class FreeKickTest : public testkit::EngineTest {
 protected:
  struct Outcome {
    bool goal;
    Area area;
  };

  FreeKickTest();
  ~FreeKickTest() override;

  // Plays the kick and runs frames until the shot is decided (or `maxSeconds`).
  std::optional<Outcome> Kick(const ScriptedPlayer::Kick& kick, float maxSeconds = 8);
  // Runs frames until the next turn has been prepared.
  void NextTurn();
  void PlaceBall(float x, float z);
  void RemoveKeeper();

  MainWorld world;
  std::vector<Outcome> outcomes;
  int turnsPrepared = 0;
  engine::Event<>::Token finishToken = 0, turnToken = 0;
};
