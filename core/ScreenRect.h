#pragma once
#include "engine/Component.h"

namespace StandardModule {

// A rectangle of the loading screen (the progress bar's parts), by size.
class ScreenRect : public engine::Component {
 public:
  float width = 0;
  float height = 0;
};

}  // namespace StandardModule
