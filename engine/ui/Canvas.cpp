/*
 * Works out which canvas owns which draw list and fits the screen-space roots to the screen.
 * Canvases are linked only through their ancestors: walking up the parents and skipping disabled
 * canvases decides who is a root and whose list a nested canvas joins. ForceUpdateCanvases places
 * the roots first and then lays out their trees, so rectangles read afterwards match the current
 * screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiFrame.h"

namespace engine {

Canvas::Canvas() { UiFrame::Install(); }

Canvas* Canvas::Create(const std::string& name, int sortingOrder) {
  RectTransform* rt = RectTransform::Create(name);
  auto* canvas = rt->gameObject()->AddComponent<Canvas>();
  canvas->setSortingOrder(sortingOrder);
  rt->gameObject()->AddComponent<CanvasScaler>();
  // Placed last, once the scaler is there to supply the scale.
  canvas->PlaceOnScreen();
  return canvas;
}

float Canvas::scaleFactor() const {
  // An active scaler wins over a factor set by hand, which counts again once the scaler is
  // disabled.
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
    return scaler->ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  return scaleFactor_;
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // No early exit: the last enabled canvas found is the outermost.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

Canvas* Canvas::sortingCanvas() const {
  if (overrideSorting_ || isRootCanvas()) return const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled() && (c->overrideSorting_ || c->isRootCanvas()))
      return c;
  return const_cast<Canvas*>(this);
}

void Canvas::PlaceOnScreen() {
  RectTransform* rt = rectTransform();
  if (!rt || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  float s = scaleFactor();
  Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({0, 0});
  rt->setPivot({0.5f, 0.5f});
  // On a 1080 x 1920 screen with a scale of 2 the rectangle is 540 x 960 units, and the local
  // scale brings it back to 1080 x 1920 pixels around the screen centre.
  rt->setSizeDelta(screen / s);
  rt->setLocalScale({s, s, s});
  rt->setLocalRotation(Quaternion{});
  rt->setPosition({screen.x / 2, screen.y / 2, 0});
}

void Canvas::ForceUpdateCanvases() {
  std::vector<RectTransform*> roots;
  for (Canvas* c : FindObjectsOfType<Canvas>()) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas() || !c->rectTransform()) continue;
    c->PlaceOnScreen();
    roots.push_back(c->rectTransform());
  }
  LayoutRebuilder::Rebuild(roots);
}

std::vector<Canvas*> Canvas::SortedCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->rectTransform() && c->sortingCanvas() == c) out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

}  // namespace engine
