/*
 * Builds the menu from which the test scenes are opened, and the canvas with a title bar that
 * those scenes start from. Navigation runs through the scene manager by name: a hub button loads a
 * scene, and the Back button in that scene's bar loads the hub again. RegisterCarriedOverScenes
 * has to run before either kind of button can find its target.
 */
#include "carried_over/playtests/TestsPlayer.h"
#include "carried_over/scenes/CarriedOverScenes.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/menu/MenuWidgets.h"

namespace carried_over::scenes {

using namespace MenuWidgets;

namespace {

constexpr engine::Color kHubBackground = engine::Color::FromBytes(28, 34, 48);

}  // namespace

engine::Transform* TestSceneCanvas(const std::string& title, engine::Color background) {
  engine::Transform* canvas = engine::Canvas::Create("Canvas")->transform();
  // The full-screen backdrop is only decoration, so it is taken out of pointer hit testing.
  Cover("Background", canvas, background)->gameObject()->GetComponent<engine::Image>()->setRaycastTarget(false);
  auto* bar = Box("TestBar", canvas, {0.5f, 1}, {0, -30}, {540, 60}, engine::Color::FromBytes(0, 0, 0, 150));
  Label("TestTitle", bar, title, 22, {0.5f, 0.5f}, {30, 0}, {380, 40});
  MakeButton("Back", bar, "< HUB", {0, 0.5f}, {56, 0}, {96, 44}, Colors::kQuiet,
             [] { engine::SceneManager::LoadScene(kHub); }, nullptr);
  return canvas;
}

void BuildHubScene() {
  // Kept for its place: the harness that would start in-app tests removes itself.
  engine::GameObject::Create("TestsPlayer")->AddComponent<StandardModules::VxPlayTests::TestsPlayer>();
  engine::Transform* canvas = engine::Canvas::Create("Canvas")->transform();
  Cover("Background", canvas, kHubBackground)->gameObject()->GetComponent<engine::Image>()->setRaycastTarget(false);
  Label("Title", canvas, "CARRIED-OVER MODULES", 32, {0.5f, 1}, {0, -90}, {500, 50});
  Label("Subtitle", canvas, "Test scenes of modules the game does not use", 18, {0.5f, 1}, {0, -132}, {500, 30},
        engine::Color::FromBytes(170, 180, 200));
  struct Entry {
    const char* label;
    const char* scene;
  } entries[] = {{"Level map", kLevelMap},     {"Consent dialog", kConsentDialog}, {"Cassettes", kCassettes},
                 {"Tile boards", kTileBoards}, {"Online stubs", kOnlineStubs}};
  // Offsets count down from the top edge: the five buttons land at -230, -330, -430, -530 and
  // -630, and a height of 76 leaves a gap of 24 between them.
  float y = -230;
  for (const Entry& e : entries) {
    // The handler captures its own string, because the entries array is gone by the time a button
    // is clicked.
    std::string scene = e.scene;
    MakeButton(e.scene, canvas, e.label, {0.5f, 1}, {0, y}, {380, 76}, engine::Color::FromBytes(58, 86, 140),
               [scene] { engine::SceneManager::LoadScene(scene); }, nullptr);
    y -= 100;
  }
}

// The names here must match those in the hub's entries, so a new test scene needs a row there as
// well as a registration here.
void RegisterCarriedOverScenes() {
  engine::SceneManager::RegisterScene(kHub, BuildHubScene);
  engine::SceneManager::RegisterScene(kLevelMap, BuildLevelMapScene);
  engine::SceneManager::RegisterScene(kConsentDialog, BuildConsentDialogScene);
  engine::SceneManager::RegisterScene(kCassettes, BuildCassetteScene);
  engine::SceneManager::RegisterScene(kTileBoards, BuildTileBoardsScene);
  engine::SceneManager::RegisterScene(kOnlineStubs, BuildOnlineStubsScene);
}

}  // namespace carried_over::scenes
