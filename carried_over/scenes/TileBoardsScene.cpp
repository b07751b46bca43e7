/*
 * Builds the scene around a TileBoardView: a caption, a felt square for the tiles and three
 * buttons that move through the boards. The view draws nothing until it is told to, so its fields
 * are wired first and Show comes last.
 */
#include "carried_over/scenes/CarriedOverScenes.h"
#include "carried_over/scenes/TileBoardView.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/menu/MenuWidgets.h"

namespace carried_over::scenes {

using namespace MenuWidgets;

void BuildTileBoardsScene() {
  engine::Transform* canvas = TestSceneCanvas("Tile boards", engine::Color::FromBytes(26, 82, 60));
  auto* view = canvas->gameObject()->AddComponent<TileBoardView>();
  view->caption = Label("Caption", canvas, "", 22, {0.5f, 1}, {0, -100}, {500, 36});
  auto* felt = Box("Felt", canvas, {0.5f, 0.5f}, {0, 20}, {520, 520}, engine::Color::FromBytes(18, 64, 46));
  // A point without size at the middle of the felt, so tile coordinates count from the centre of
  // the square.
  view->board = engine::uibuild::Anchored("Board", felt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  engine::Ref<TileBoardView> v(view);
  MakeButton("Previous", canvas, "<", {0.5f, 0}, {-170, 90}, {110, 70}, Colors::kButton, [v] { if (v) v->Step(-1); }, view);
  MakeButton("NextSet", canvas, "NEXT SET", {0.5f, 0}, {0, 90}, {190, 70}, Colors::kQuiet,
             [v] { if (v) v->NextCollection(); }, view);
  MakeButton("Next", canvas, ">", {0.5f, 0}, {170, 90}, {110, 70}, Colors::kButton, [v] { if (v) v->Step(1); }, view);
  view->Show();
}

}  // namespace carried_over::scenes
