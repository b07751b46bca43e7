#pragma once
#include <string>

namespace engine {

// A snapshot of a layer's playing state. `normalizedTime` keeps growing past
// 1 (its integer part counts completed cycles); `length` is the state's
// duration in seconds at its own speed.
struct AnimatorStateInfo {
  std::string name;
  std::string layerName;
  std::string tag;
  float normalizedTime = 0;
  float length = 0;
  float speed = 1;
  float speedMultiplier = 1;
  bool loop = false;

  // The state's name, or the layer name and the state name joined by '.'.
  bool IsName(const std::string& stateName) const {
    return !name.empty() && (stateName == name || stateName == layerName + "." + name);
  }
  bool IsTag(const std::string& stateTag) const { return !name.empty() && stateTag == tag; }
};

}  // namespace engine
