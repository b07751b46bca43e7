#pragma once
#include <string>

#include "engine/Component.h"

namespace StandardModule {

// A text on the loading screen, kept as data until the front end draws it.
class ScreenLabel : public engine::Component {
 public:
  std::string text;
};

}  // namespace StandardModule
