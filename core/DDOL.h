#pragma once
#include <string>

#include "engine/Component.h"

namespace StandardModule {

// Keeps its object across scene loads; with duplicate removal, a later copy
// carrying the same tag destroys itself so the first one survives.
class DDOL : public engine::Behaviour {
 public:
  bool destroyDuplicates = true;
  std::string uniqueTagForThisDDOL;

  void Start() override;
};

}  // namespace StandardModule
