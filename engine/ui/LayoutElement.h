#pragma once
#include "engine/Component.h"

namespace engine {

// Sizes a layout group gives this object; -1 leaves one to the object's
// other parts (text, image, nested group).
class LayoutElement : public Behaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
