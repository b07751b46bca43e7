#pragma once
#include <cstdint>

#include "carried_over/tiles/TileLayoutData.h"

namespace Assets::Scripts {

// A level of the tile game: its board and its average and best times.
class Level {
 public:
  int32_t levelNumber = 0;
  TileLayout layout;
  int32_t avgTime = 0, topTime = 0;

  Level(int32_t levelNumber, TileLayout layout, int32_t avgTime, int32_t topTime)
      : levelNumber(levelNumber), layout(std::move(layout)), avgTime(avgTime), topTime(topTime) {}
};

}  // namespace Assets::Scripts
