#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Splits its screen into a content column and a coloured strip kept for the
// banner at the foot, and takes the strip away again when ads are removed.
class ScreenController : public engine::Behaviour {
 public:
  engine::Color bannerPlacementColor = engine::Color::black();
  bool adjustTopSafeAreaOnIphoneX = false, adjustBottomSafeAreaOnIphoneX = false;
  float bannerSize = 0;  // pixels; 0 is unset and becomes 130 on first use
  engine::Ref<engine::GameObject> adPlacement;
  engine::Ref<engine::GameObject> adBlocker;

  void Start() override { Initialize(); }
  virtual void Initialize() {}

  engine::RectTransform* RectT() const { return engine::RectTransform::Of(gameObject()); }
  float BannerHeightInPixels();
  // The nearest canvas on the transform or above it, or none.
  static engine::Canvas* GetCanvas(engine::Transform* transform);
  void SetupScreenToShowBannerAds();
  void OnAdsRemoved();
};
