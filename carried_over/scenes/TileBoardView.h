#pragma once
#include <cstddef>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace carried_over::scenes {

// Shows one board of the tile tables at a time, layer on layer, its tiles
// faced with a fresh deal of the tile set.
class TileBoardView : public engine::Behaviour {
 public:
  static constexpr float kTile = 58;  // pixels per tile

  engine::Ref<engine::RectTransform> board;
  engine::Ref<engine::Text> caption;
  size_t collection = 0;  // 0: the first collection, 1: the additional, 2: the third
  size_t index = 0;

  void Show();
  void Step(int by);   // the next or previous board, across the collections
  void NextCollection();
  // "TileCollection 1/63: 1 layer, 8 tiles"
  std::string Caption() const;
  size_t ShownTiles() const { return shownTiles_; }

 private:
  size_t shownTiles_ = 0;
};

}  // namespace carried_over::scenes
