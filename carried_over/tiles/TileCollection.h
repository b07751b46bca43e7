#pragma once
#include <vector>

#include "carried_over/tiles/TileLayoutData.h"
#include "carried_over/tiles/TileType.h"

namespace Assets::Scripts {

// The tile kinds of a full set and the first collection of boards, made on
// first use.
class TileCollection {
 public:
  static const std::vector<TileType>& Stones();      // "1".."9", four of each
  static const std::vector<TileType>& Bamboo();      // likewise
  static const std::vector<TileType>& Characters();  // likewise, of the symbols
  static const std::vector<TileType>& Winds();       // 1_East, 2_West, 3_South, 4_North, four of each
  static const std::vector<TileType>& Special();     // 1_Red, 2_Green, 3_White, four of each
  static const std::vector<TileLayout>& Layouts();   // 63 boards

  // The 120 tiles of a game: the special, symbol, bamboo and stone groups
  // one after another in a fresh random order of the groups, each group in
  // its own order. The winds are not dealt.
  static std::vector<TileType> TileSet();
};

// 41 further boards.
class AdditionalTileCollection {
 public:
  static const std::vector<TileLayout>& Layouts() { return TileLayoutData::AdditionalTileCollectionLayouts(); }
};

// 17 further boards.
class ThirdTileCollection {
 public:
  static const std::vector<TileLayout>& Layouts() { return TileLayoutData::ThirdTileCollectionLayouts(); }
};

}  // namespace Assets::Scripts
