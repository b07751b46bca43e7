/*
 * Turns the safe area from pixels into panel anchors, which are fractions of the screen;
 * FixIPhoneX does so only when the area differs from the last one.
 */
#include "core/device/FitToSafeArea.h"

#include "engine/Application.h"
#include "engine/GameObject.h"

void FitToSafeArea::ApplyIPhoneXFix() { gamePanel = GetComponent<engine::RectTransform>(); }

void FitToSafeArea::FixIPhoneX() {
  engine::Rect safe = engine::Screen::safeArea();
  if (safe != LastSafeArea) ApplySafeArea(safe);
}

void FitToSafeArea::ApplySafeArea(engine::Rect r) {
  LastSafeArea = r;
  engine::RectTransform* panel = gamePanel.get();
  if (!panel) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // On a 1125x2436 screen, a safe area with y 102 and height 2202 gives vertical anchors of about
  // 0.042 and 0.946.
  panel->setAnchorMin({r.x / w, r.y / h});
  panel->setAnchorMax({(r.x + r.width) / w, (r.y + r.height) / h});
}
