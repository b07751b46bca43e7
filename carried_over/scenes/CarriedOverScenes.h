#pragma once
#include <string>

#include "engine/math/Color.h"

namespace engine {
class Transform;
}

// Test scenes of the modules kept from the maker's other games: nothing in
// the game opens them; the hub "CarriedOver" leads to each, and the shipped
// play-test list "carried-over" walks through them.
namespace carried_over::scenes {

inline constexpr const char* kHub = "CarriedOver";
inline constexpr const char* kLevelMap = "LevelMapTest";
inline constexpr const char* kConsentDialog = "ConsentDialogTest";
inline constexpr const char* kCassettes = "CassetteTest";
inline constexpr const char* kTileBoards = "TileBoardsTest";
inline constexpr const char* kOnlineStubs = "OnlineStubsTest";

void RegisterCarriedOverScenes();

// A test scene's canvas with its background, its title and a way back to the hub.
engine::Transform* TestSceneCanvas(const std::string& title, engine::Color background);

void BuildHubScene();
void BuildLevelMapScene();
void BuildConsentDialogScene();
void BuildCassetteScene();
void BuildTileBoardsScene();
void BuildOnlineStubsScene();

}  // namespace carried_over::scenes
