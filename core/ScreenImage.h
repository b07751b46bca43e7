#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace StandardModule {

// An image widget of a start-up screen, kept as data until the front end
// draws it: the image's resource name (empty: none) and its tint.
class ScreenImage : public engine::Component {
 public:
  std::string image;
  engine::Color color = engine::Color::white();
};

}  // namespace StandardModule
