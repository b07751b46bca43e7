#pragma once

namespace engine {

class RectTransform;

// Runs size fitters and layout groups from a rectangle down, parents first,
// then brings every position in line with its anchors.
namespace LayoutRebuilder {
void Rebuild(RectTransform* root);
}

}  // namespace engine
