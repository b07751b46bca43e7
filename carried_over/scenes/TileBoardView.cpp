/*
 * Draws mahjong-style boards from three collections and steps through them. The pair of collection
 * and index selects the board; Step and NextCollection change that pair and then call Show, which
 * rebuilds all the tiles and the caption from it. Both values must be in range before Show or
 * Caption is called, because the lookups are not checked.
 */
#include "carried_over/scenes/TileBoardView.h"

#include <algorithm>
#include <array>
#include <vector>

#include "carried_over/tiles/TileCollection.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace carried_over::scenes {
namespace {

using namespace Assets::Scripts;
namespace ui = engine::uibuild;

struct Collection {
  const char* name;
  const std::vector<TileLayout>& (*layouts)();
};

// The order is the meaning of the view's collection number, and Step wraps around in the same
// order.
const std::array<Collection, 3> kCollections{{{"TileCollection", &TileCollection::Layouts},
                                              {"AdditionalTileCollection", &AdditionalTileCollection::Layouts},
                                              {"ThirdTileCollection", &ThirdTileCollection::Layouts}}};

engine::Color GroupColor(Groups group) {
  switch (group) {
    case Groups::Numbers_Stones: return engine::Color::FromBytes(40, 110, 190);
    case Groups::Numbers_Bamboo: return engine::Color::FromBytes(40, 140, 70);
    case Groups::Numbers_Symbols: return engine::Color::FromBytes(180, 40, 40);
    default: return engine::Color::FromBytes(120, 70, 150);
  }
}

}  // namespace

std::string TileBoardView::Caption() const {
  const TileLayout& layout = kCollections[collection].layouts()[index];
  size_t tiles = 0;
  for (const TileLayer& layer : layout) tiles += layer.size();
  return std::string(kCollections[collection].name) + " " + std::to_string(index + 1) + "/" +
         std::to_string(kCollections[collection].layouts().size()) + ": " + std::to_string(layout.size()) +
         (layout.size() == 1 ? " layer, " : " layers, ") + std::to_string(tiles) + " tiles";
}

void TileBoardView::Show() {
  if (!board) return;
  // The loop waits for the child count to reach zero, so the children must go at once; a deferred
  // destroy would leave the count unchanged and never end.
  engine::Transform* root = board->transform();
  while (root->childCount() > 0) engine::Object::DestroyImmediate(root->GetChild(0)->gameObject());
  const TileLayout& layout = kCollections[collection].layouts()[index];
  std::vector<TileType> deal = TileCollection::TileSet();
  size_t dealt = 0;
  for (size_t l = 0; l < layout.size(); ++l) {
    // Higher layers stand up and to the left, and lighter, like a stack seen from above.
    float lift = static_cast<float>(l) * 5;
    // Layer 0 has shade 200 and each layer adds 11, reaching 255 at layer 5. The cap keeps higher
    // layers from overflowing the byte.
    auto shade = static_cast<uint8_t>(std::min<size_t>(200 + l * 11, 255));
    TileLayer order = layout[l];
    // Sorts a copy by rows from the top, left to right within a row, which fixes both the drawing
    // order and which tile of the deal each place receives.
    std::sort(order.begin(), order.end(), [](engine::Vector2 a, engine::Vector2 b) { return a.y > b.y || (a.y == b.y && a.x < b.x); });
    for (engine::Vector2 p : order) {
      // A tile at (1, 2) on layer 2 has a lift of 10 and lands at (48, 126).
      engine::Vector2 at{p.x * kTile - lift, p.y * kTile + lift};
      auto* edge = ui::Anchored("Tile", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {at.x + 3, at.y - 4}, {kTile - 2, kTile - 2});
      ui::Fill(edge, engine::Color::FromBytes(110, 90, 60));
      // The offset undoes the edge's shift of (3, -4), so the face is centred on the tile's place
      // and the edge shows at the lower right.
      auto* face = ui::Anchored("Face", edge, {0.5f, 0.5f}, {0.5f, 0.5f}, {-3, 4}, {kTile - 4, kTile - 4});
      ui::Fill(face, engine::Color::FromBytes(shade, shade, static_cast<uint8_t>(shade - 24)));
      // Wraps around, so a board with more tiles than the deal starts the deal again.
      const TileType& tile = deal[dealt++ % deal.size()];
      // Shows the part before the underscore: "1_East" gives "1", and "7", which has none, stays
      // whole.
      ui::Label<engine::Text>(face, tile.Name.substr(0, tile.Name.find('_')), 24, GroupColor(tile.Group));
    }
  }
  shownTiles_ = dealt;
  if (caption) caption->setText(Caption());
}

void TileBoardView::Step(int by) {
  auto count = static_cast<long>(kCollections[collection].layouts().size());
  long next = static_cast<long>(index) + by;
  if (next < 0) {
    // Adding the size first keeps the unsigned value from going below zero: from collection 0, (0
    // + 3 - 1) % 3 gives 2, and the step lands on that collection's last board.
    collection = (collection + kCollections.size() - 1) % kCollections.size();
    next = static_cast<long>(kCollections[collection].layouts().size()) - 1;
  } else if (next >= count) {
    collection = (collection + 1) % kCollections.size();
    next = 0;
  }
  index = static_cast<size_t>(next);
  Show();
}

void TileBoardView::NextCollection() {
  collection = (collection + 1) % kCollections.size();
  index = 0;
  Show();
}

}  // namespace carried_over::scenes
