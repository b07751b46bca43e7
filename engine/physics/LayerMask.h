#pragma once
#include <string>
#include <vector>

namespace engine {

// Layers 0 to 31 by name. The built-in names are "Default" (0),
// "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4) and "UI" (5).
struct LayerMask {
  int value = 0;

  static int NameToLayer(const std::string& name);  // -1 when unnamed
  static std::string LayerToName(int layer);        // "" when unnamed
  static void SetLayerName(int layer, const std::string& name);
  // The mask bit of a layer; none for a number outside 0 to 31.
  static int Bit(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(const std::vector<std::string>& names);
};

}  // namespace engine
