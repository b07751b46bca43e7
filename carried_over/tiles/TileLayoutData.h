#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace Assets::Scripts {

// Tile centres of one layer, in tiles (x across, y up).
using TileLayer = std::vector<engine::Vector2>;
// A board, its layers from the bottom up.
using TileLayout = std::vector<TileLayer>;

// The authored boards (tools/make-tile-layouts writes them).
namespace TileLayoutData {
using Layout = TileLayout;
const std::vector<Layout>& TileCollectionLayouts();
const std::vector<Layout>& AdditionalTileCollectionLayouts();
const std::vector<Layout>& ThirdTileCollectionLayouts();
}  // namespace TileLayoutData

}  // namespace Assets::Scripts
