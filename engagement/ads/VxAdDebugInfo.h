#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace StandardModules::Analytics {

// An on-screen list of the ad manager's decisions, rewritten every frame.
// It removes itself when house ads are off.
class VxAdDebugInfo : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;

  void Awake() override;
  void Update() override;
  // Shows an interstitial without the spacing rule (a debug button).
  void ShowInterstitial();
  // The seven lines as they stand now.
  static std::string Describe();
};

}  // namespace StandardModules::Analytics
