#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

// Fits its own rectangle to the screen's safe area (a notch, rounded
// corners), when asked.
class FitToSafeArea : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> gamePanel;
  engine::Rect LastSafeArea{0, 0, 0, 0};

  void Start() override { ApplyIPhoneXFix(); }
  void ApplyIPhoneXFix();
  // Applies the safe area when it changed.
  void FixIPhoneX();
  void ApplySafeArea(engine::Rect r);
};
