/*
 * Creates the loading canvas, backdrop first, and returns pointers to the parts that change during
 * loading. The captions start empty and the bar at zero width, for the caller to fill.
 */
#include "app/LoadingScreen.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace app {
namespace {

using engine::Vector2;
using engine::uibuild::Anchored;
using engine::uibuild::Fill;

engine::Text* Caption(engine::RectTransform* rect, float fontSize, engine::TextAnchor alignment) {
  return engine::uibuild::Label<engine::Text>(rect, "", fontSize, engine::Color::white(), alignment);
}

constexpr int kSortingOrder = 100;  // above the scene's own canvases
// Shared by the bar's background and its fill, so both keep the same height.
constexpr Vector2 kBarSize{400, 24};

}  // namespace

LoadingScreen LoadingScreen::Build() {
  engine::Transform* root = engine::Canvas::Create("LoadingScreen", kSortingOrder)->transform();
  Fill(engine::uibuild::Stretched("Backdrop", root), {0.05f, 0.22f, 0.12f, 1});

  // Only a bundle of pointers: the widgets belong to their objects on the canvas, not to this
  // struct.
  LoadingScreen screen{};
  screen.tip = Caption(Anchored("Tip", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {480, 120}), 30,
                       engine::TextAnchor::MiddleCenter);
  screen.loading = Caption(Anchored("Loading", root, {0.5f, 0}, {0.5f, 0}, {0, 140}, {400, 50}), 32,
                           engine::TextAnchor::LowerCenter);
  screen.barBackground = Anchored("ProgressBarBackground", root, {0.5f, 0}, {0.5f, 0}, {0, 100}, kBarSize);
  Fill(screen.barBackground, {0.15f, 0.15f, 0.15f, 1});
  // Anchored at the background's left middle, so a growing width extends it to the right only;
  // half way is 200 of 400 units.
  screen.barFill = Anchored("ProgressBarPercent", screen.barBackground, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, kBarSize.y});
  Fill(screen.barFill, {0.98f, 0.8f, 0.1f, 1});
  screen.version =
      Caption(Anchored("Version", root, {1, 0}, {1, 0}, {-12, 12}, {200, 30}), 20, engine::TextAnchor::LowerRight);
  return screen;
}

}  // namespace app
