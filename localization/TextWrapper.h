#pragma once
#include <string>

#include "engine/Component.h"

namespace Localization {

// Shows a fixed Devanagari text, shaped, in the plain UI text on its object
// (whatever the current language).
class TextWrapper : public engine::Behaviour {
 public:
  std::string text;

  void Start() override;
};

}  // namespace Localization
