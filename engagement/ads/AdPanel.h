#pragma once
#include "engine/Component.h"

namespace StandardModule {

// Lifts its object, on its first frame, by the height a standard banner
// takes on this screen, so the banner at the foot covers none of it.
class AdPanel : public engine::Behaviour {
 public:
  void Start() override;
  // In pixels, by the screen's height and density.
  static int GetBannerHeight();
  static int BannerHeightFor(float dpi, int screenHeight);
};

}  // namespace StandardModule
