#pragma once
#include "engine/Component.h"

// A decline button of a rate prompt: postpones the rate gate and hides the prompt.
class RatePrompt : public engine::Behaviour {
 public:
  void DeclinePrompt();
};

// The iOS review request: nothing to do on this platform.
class iOSReviewRequest : public engine::Behaviour {
 public:
  void Request() {}
};
