#include "engagement/ads/AdPanel.h"

#include <cmath>

#include "engagement/ads/AdDeviceFacts.h"
#include "engine/Application.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

namespace StandardModule {

void AdPanel::Start() {
  // Screen canvases are placed first, so the lift is in screen pixels.
  engine::Canvas::ForceUpdateCanvases();
  engine::Vector3 at = transform()->position();
  at.y += static_cast<float>(GetBannerHeight());
  transform()->setPosition(at);
}

int AdPanel::GetBannerHeight() { return BannerHeightFor(AdDeviceFacts::ScreenDpi(), engine::Screen::height()); }

int AdPanel::BannerHeightFor(float dpi, int screenHeight) {
  // Density steps of 160 dpi, halves to the even step (the default rounding).
  const int d = static_cast<int>(std::nearbyint(dpi / 160.0f));
  if (d * 400 < screenHeight) return d * 720 < screenHeight ? d * 90 : d * 50;
  return d * 32;
}

}  // namespace StandardModule
