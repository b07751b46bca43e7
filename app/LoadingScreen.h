#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

// The start-up's loading screen: a canvas with the loading tip, the
// "Loading ..." caption, the progress bar (its background gives the full
// width; the filled part grows from the left edge) and the version text.
struct LoadingScreen {
  engine::Text* tip;
  engine::Text* loading;
  engine::Text* version;
  engine::RectTransform* barBackground;
  engine::RectTransform* barFill;

  static LoadingScreen Build();
};

}  // namespace app
