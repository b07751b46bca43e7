/*
 * Puts the online placeholder components into a scene and prints what the region lookup and the
 * public profile return. The components sit together on one object without any visible part, while
 * the texts are computed once during the build. Nothing refreshes them afterwards.
 */
#include "carried_over/online/CloudRegion.h"
#include "carried_over/online/OnlinePlaceholders.h"
#include "carried_over/online/PublicProfile.h"
#include "carried_over/scenes/CarriedOverScenes.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuWidgets.h"

namespace carried_over::scenes {

using namespace MenuWidgets;

void BuildOnlineStubsScene() {
  engine::Transform* canvas = TestSceneCanvas("Online stubs", engine::Color::FromBytes(34, 30, 52));
  engine::GameObject* online = engine::GameObject::Create("Online");
  // The static Instance is set by hand here, before the other online components are added, so code
  // that goes through it finds this scene's controller.
  standardmodules::Firebase::Database::NicknameController::Instance =
      online->AddComponent<standardmodules::Firebase::Database::NicknameController>();
  online->AddComponent<standardmodules::Firebase::Database::LeaderboardController>();
  online->AddComponent<StandardModules::VxFirebase::Database::SocialController>();
  online->AddComponent<StandardModules::Photon::Scripts::VxPhotonManager>();

  Label("RegionsCaption", canvas, "Multiplayer regions", 26, {0.5f, 1}, {0, -96}, {480, 40});
  const char* codes[] = {"asia", "eu/*", "us", "usw", "sa", "in", "jp", "kr", "au", "za", "ru", "rue", "tr", "cae", "mars"};
  float y = -140;
  for (const char* code : codes) {
    // The lookup may return no name for a code; the row then shows "(no text)" instead of being
    // dropped.
    std::string name = StandardModule::CloudRegion::GetNameForRegionCode(std::string(code)).value_or("(no text)");
    engine::Text* row = Label(std::string("Region_") + code, canvas, std::string(code) + "  ->  " + name, 20,
                              {0.5f, 1}, {0, y}, {400, 30}, engine::Color::FromBytes(210, 210, 230));
    row->setAlignment(engine::TextAnchor::MiddleLeft);
    // Fifteen rows, 34 apart, run from -140 to -616 below the top edge.
    y -= 34;
  }
  // A made-up player whose last two values are left out, so the texts below also show how the
  // profile copes without them.
  StandardModules::VxFirebase::Database::PublicProfile profile("player-7", 3, "Kit", 1250, "push-token", "uid-7",
                                                               std::nullopt, std::nullopt);
  Label("ProfileCaption", canvas, "Public profile (as logged)", 22, {0.5f, 0}, {0, 250}, {480, 34});
  engine::Text* shown = Label("Profile", canvas, profile.ToString(), 16, {0.5f, 0}, {0, 160}, {480, 130},
                              engine::Color::FromBytes(180, 190, 210));
  shown->setAlignment(engine::TextAnchor::UpperLeft);
  Label("Language", canvas, "Language: " + profile.GetLanguageCode(), 20, {0.5f, 0}, {0, 70}, {480, 30});
}

}  // namespace carried_over::scenes
