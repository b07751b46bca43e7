#pragma once
#include <cstdint>
#include <string>

// Decides when the game may ask for a rating: after `minCount` checks, never
// once switched off. Its count lives in the preferences under "unityrate".
class RateGate {
 public:
  std::string prefsPrefixe = "unityrate";
  int64_t minCount = 0;

  // Counts this call; true once enough calls happened and asking is on.
  bool Check();
  // Switches asking off for good.
  void Disable();
  bool IsDisabled() const;
};
