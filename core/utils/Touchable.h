#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRenderList.h"

namespace StandardModules::UI {

// An invisible touch target: a graphic that takes presses within its
// rectangle but draws nothing, whatever its colour.
class Touchable : public engine::Graphic {
 public:
  void FillDrawItem(engine::UiDrawItem& item) override { item.color.a = 0; }
};

}  // namespace StandardModules::UI
