#pragma once
#include <vector>

namespace engine {

class RectTransform;

// Runs size fitters and layout groups from a rectangle down, parents first,
// then brings every position in line with its anchors.
namespace LayoutRebuilder {
void Rebuild(RectTransform* root);
// The same for several roots, finding the fitters and groups once.
void Rebuild(const std::vector<RectTransform*>& roots);
}

}  // namespace engine
