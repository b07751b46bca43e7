/*
 * Looks layers up in one table of 32 names that the whole program shares and that can be renamed
 * at run time.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return names;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match one of them.
  if (name.empty()) return -1;
  // When two layers share a name, the lower number wins.
  for (size_t i = 0; i < Names().size(); ++i)
    if (Names()[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : std::string();
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
  if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = name;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  int mask = 0;
  // "Water" and "UI" give 16 | 32 = 48.
  for (auto& n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

}  // namespace engine
