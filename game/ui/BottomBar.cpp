/*
 * Adjusts its own rect once, on Awake, and only if the replaceable hasScreenNotch callback says
 * so; the default answers false.
 */
#include "game/ui/BottomBar.h"

#include "engine/ui/RectTransform.h"

std::function<bool()> BottomBar::hasScreenNotch = [] { return false; };

void BottomBar::Awake() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect || !hasScreenNotch || !hasScreenNotch()) return;
  rect->setSizeDelta({rect->sizeDelta().x, 140});
  engine::Vector2 at = rect->anchoredPosition();
  rect->setAnchoredPosition({at.x, at.y + 25});
}
