#pragma once
#include "engine/Component.h"

// Shows its object only in the builds whose flag is set.
class ShowOnlyTargetPlatform : public engine::Behaviour {
 public:
  bool showIOS = true, showAndroid = true, showStandalone = true, showWebGL = true;
  void Start() override;
};
