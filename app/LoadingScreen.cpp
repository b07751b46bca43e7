#include "app/LoadingScreen.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace app {
namespace {

using engine::Vector2;

constexpr int kSortingOrder = 100;  // above the scene's own canvases
constexpr Vector2 kBarSize{400, 24};

engine::RectTransform* Place(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pivot,
                             Vector2 position, Vector2 size) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
  rt->setAnchorMin(anchor);
  rt->setAnchorMax(anchor);
  rt->setPivot(pivot);
  rt->setAnchoredPosition(position);
  rt->setSizeDelta(size);
  return rt;
}

engine::Text* Label(engine::RectTransform* rt, float fontSize, engine::TextAnchor alignment) {
  auto* text = rt->gameObject()->AddComponent<engine::Text>();
  text->setFontSize(fontSize);
  text->setAlignment(alignment);
  text->setColor(engine::Color::white());
  text->setRaycastTarget(false);
  return text;
}

engine::Image* Fill(engine::RectTransform* rt, engine::Color color) {
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->setColor(color);
  image->setRaycastTarget(false);
  return image;
}

}  // namespace

LoadingScreen LoadingScreen::Build() {
  engine::Transform* root = engine::Canvas::Create("LoadingScreen", kSortingOrder)->transform();
  engine::RectTransform* backdrop = engine::RectTransform::Create("Backdrop", root);
  backdrop->Stretch();
  Fill(backdrop, {0.05f, 0.22f, 0.12f, 1});

  LoadingScreen screen{};
  screen.tip = Label(Place("Tip", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {480, 120}), 30,
                     engine::TextAnchor::MiddleCenter);
  screen.loading = Label(Place("Loading", root, {0.5f, 0}, {0.5f, 0}, {0, 140}, {400, 50}), 32,
                         engine::TextAnchor::LowerCenter);
  screen.barBackground = Place("ProgressBarBackground", root, {0.5f, 0}, {0.5f, 0}, {0, 100}, kBarSize);
  Fill(screen.barBackground, {0.15f, 0.15f, 0.15f, 1});
  screen.barFill = Place("ProgressBarPercent", screen.barBackground, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, kBarSize.y});
  Fill(screen.barFill, {0.98f, 0.8f, 0.1f, 1});
  screen.version = Label(Place("Version", root, {1, 0}, {1, 0}, {-12, 12}, {200, 30}), 20,
                         engine::TextAnchor::LowerRight);
  return screen;
}

}  // namespace app
