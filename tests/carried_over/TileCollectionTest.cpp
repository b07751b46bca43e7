/*
 * Tests the tile kinds, the dealt set and the fixed boards, all plain data that needs no engine
 * running. A tile's CompareTag decides what it matches. TileSet joins four groups of tiles in a
 * shuffled order. A layout is a stack of layers of tile centres, and CheckBoard collects every
 * broken rule of one board as text, so a single run names all faulty boards instead of stopping at
 * the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "carried_over/tiles/Level.h"
#include "carried_over/tiles/TileCollection.h"

namespace {

using namespace Assets::Scripts;

TEST(TileTypeTest, TagsNameTheGroupAndTheValue) {
  struct Case {
    // Stored by value as the base type, so a GroupedTileType is cut down to it here. Its tag
    // survives because it is ordinary data set during construction. A plain tag is group and
    // value, as in "Winds_1_East", while a grouped one is the group alone.
    TileType tile;
    const char* tag;
    const char* name;
    Groups group;
  } cases[] = {
      {TileType("1", Groups::Numbers_Stones), "Numbers_Stones_1", "1", Groups::Numbers_Stones},
      {TileType("9", Groups::Numbers_Bamboo), "Numbers_Bamboo_9", "9", Groups::Numbers_Bamboo},
      {TileType("5", Groups::Numbers_Symbols), "Numbers_Symbols_5", "5", Groups::Numbers_Symbols},
      {TileType("1_East", Groups::Winds), "Winds_1_East", "1_East", Groups::Winds},
      {TileType("3_White", Groups::Dragons), "Dragons_3_White", "3_White", Groups::Dragons},
      {GroupedTileType("2_Bamboo", Groups::Flowers), "Flowers", "2_Bamboo", Groups::Flowers},
      {GroupedTileType("4_Winter", Groups::Seasons), "Seasons", "4_Winter", Groups::Seasons},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.tile.CompareTag, c.tag);
    EXPECT_EQ(c.tile.Name, c.name);
    EXPECT_EQ(c.tile.Group, c.group);
  }
  // Grouped kinds match across values; plain kinds only on the same value.
  EXPECT_EQ(GroupedTileType("1_Plum", Groups::Flowers).CompareTag, GroupedTileType("3_Bamboo", Groups::Flowers).CompareTag);
  EXPECT_NE(TileType("1", Groups::Numbers_Stones).CompareTag, TileType("1", Groups::Numbers_Bamboo).CompareTag);
}

TEST(TileTypeTest, TheGroupsHoldFourOfEachValueInOrder) {
  struct Case {
    const std::vector<TileType>& tiles;
    Groups group;
    std::vector<std::string> values;
  } cases[] = {
      {TileCollection::Stones(), Groups::Numbers_Stones, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {TileCollection::Bamboo(), Groups::Numbers_Bamboo, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {TileCollection::Characters(), Groups::Numbers_Symbols, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {TileCollection::Winds(), Groups::Winds, {"1_East", "2_West", "3_South", "4_North"}},
      {TileCollection::Special(), Groups::Dragons, {"1_Red", "2_Green", "3_White"}},
  };
  for (const Case& c : cases) {
    // Asserted, because the loop below indexes the values by i / 4. Copies lie side by side: tiles
    // 0 to 3 are the first value, 4 to 7 the second.
    ASSERT_EQ(c.tiles.size(), c.values.size() * 4);
    for (size_t i = 0; i < c.tiles.size(); ++i) EXPECT_EQ(c.tiles[i], TileType(c.values[i / 4], c.group));
  }
}

TEST(TileTypeTest, ASetDealsTheFourGroupsWholeInARandomOrder) {
  const std::vector<const std::vector<TileType>*> groups{&TileCollection::Special(), &TileCollection::Characters(),
                                                         &TileCollection::Bamboo(), &TileCollection::Stones()};
  std::set<std::vector<Groups>> orders;
  for (int deal = 0; deal < 200; ++deal) {
    std::vector<TileType> set = TileCollection::TileSet();
    // Three groups of 36 and the 12 dragons make 120.
    ASSERT_EQ(set.size(), 120u);
    std::vector<Groups> order;
    size_t at = 0;
    while (at < set.size()) {
      // The tile at the current position tells which group starts there. The whole group must then
      // follow in its own order, and the position jumps past it, so only the order of the groups
      // may vary, not the tiles inside them.
      auto group = std::find_if(groups.begin(), groups.end(), [&](auto* g) { return g->front().Group == set[at].Group; });
      ASSERT_NE(group, groups.end()) << "winds are not dealt";
      ASSERT_TRUE(std::equal((*group)->begin(), (*group)->end(), set.begin() + static_cast<std::ptrdiff_t>(at)));
      order.push_back(set[at].Group);
      at += (*group)->size();
    }
    ASSERT_EQ(order.size(), 4u);
    orders.insert(order);
  }
  // Four groups can be ordered in 24 ways, so 200 deals that all agree would mean the order is
  // fixed.
  EXPECT_GT(orders.size(), 1u);
}

// The board rules every layout keeps.
struct BoardFaults {
  std::vector<std::string> list;
  void Check(bool ok, const std::string& what) {
    if (!ok) list.push_back(what);
  }
};

// Doubling turns halves into whole numbers: 2.5 becomes 5 and passes, 0.25 becomes 0.5 and fails.
bool OnHalfGrid(float v) { return std::fabs(v * 2 - std::round(v * 2)) < 1e-6f; }

BoardFaults CheckBoard(const TileLayout& layout) {
  BoardFaults faults;
  size_t tiles = 0;
  for (size_t l = 0; l < layout.size(); ++l) {
    const TileLayer& layer = layout[l];
    faults.Check(!layer.empty(), "layer " + std::to_string(l) + " is empty");
    tiles += layer.size();
    for (size_t i = 0; i < layer.size(); ++i) {
      engine::Vector2 p = layer[i];
      faults.Check(OnHalfGrid(p.x) && OnHalfGrid(p.y), "a centre off the half grid");
      // Tiles are one unit wide, so centres up to 3.5 keep a board within 4 units of the middle on
      // each side.
      faults.Check(std::fabs(p.x) <= 3.5f && std::fabs(p.y) <= 3.5f, "a centre beyond 3.5");
      // Starting after i visits each pair once. Tiles overlap only when they are closer than 1 on
      // both axes: centres (0, 0) and (1, 0) just touch, while (0, 0) and (0.5, 0.5) overlap.
      for (size_t j = i + 1; j < layer.size(); ++j)
        faults.Check(std::fabs(p.x - layer[j].x) >= 1 || std::fabs(p.y - layer[j].y) >= 1,
                     "two tiles overlap in layer " + std::to_string(l));
      // Each quarter of a tile above the ground lies on a tile below.
      if (l == 0) continue;
      for (float qx : {-0.25f, 0.25f})
        for (float qy : {-0.25f, 0.25f}) {
          // Different tiles may hold different quarters. A tile at (0.5, 0) over tiles at (0, 0)
          // and (1, 0) has quarter centres at x 0.25 and 0.75, one on each. On the half grid these
          // distances are odd multiples of 0.25, so none falls exactly on an edge at 0.5.
          bool held = std::any_of(layout[l - 1].begin(), layout[l - 1].end(), [&](engine::Vector2 below) {
            return std::fabs(p.x + qx - below.x) < 0.5f && std::fabs(p.y + qy - below.y) < 0.5f;
          });
          faults.Check(held, "a tile of layer " + std::to_string(l) + " overhangs");
        }
    }
  }
  faults.Check(tiles % 2 == 0, "an odd number of tiles");
  return faults;
}

size_t Tiles(const TileLayout& layout) {
  size_t n = 0;
  for (const TileLayer& layer : layout) n += layer.size();
  return n;
}

TEST(TileLayoutsTest, EveryCollectionHasItsCountsAndEveryBoardKeepsTheRules) {
  struct Case {
    const char* name;
    const std::vector<TileLayout>& layouts;
    size_t count;
    // Number of layers to number of boards with that many. The values of a row add up to its
    // count, for example 16 + 31 + 13 + 3 = 63, so a new board changes both.
    std::map<size_t, size_t> byLayers;
    size_t fewest, most;
  } cases[] = {
      {"TileCollection", TileCollection::Layouts(), 63, {{1, 16}, {2, 31}, {3, 13}, {4, 3}}, 8, 64},
      {"AdditionalTileCollection", AdditionalTileCollection::Layouts(), 41, {{1, 6}, {2, 17}, {3, 7}, {4, 8}, {5, 3}},
       12, 68},
      {"ThirdTileCollection", ThirdTileCollection::Layouts(), 17,
       {{1, 2}, {2, 8}, {3, 4}, {4, 1}, {5, 1}, {6, 1}}, 24, 72},
  };
  // Declared outside the loop, so a board repeated in another collection is found too.
  std::set<std::vector<std::vector<std::pair<float, float>>>> distinct;
  for (const Case& c : cases) {
    ASSERT_EQ(c.layouts.size(), c.count) << c.name;
    std::map<size_t, size_t> byLayers;
    // Starts at the largest value so that the first board replaces it.
    size_t fewest = SIZE_MAX, most = 0;
    for (size_t i = 0; i < c.layouts.size(); ++i) {
      const TileLayout& layout = c.layouts[i];
      ++byLayers[layout.size()];
      fewest = std::min(fewest, Tiles(layout));
      most = std::max(most, Tiles(layout));
      // Boards are numbered from 1 in the message, one more than their index. The failure is
      // recorded and the loop goes on.
      for (const std::string& fault : CheckBoard(layout).list) ADD_FAILURE() << c.name << " layout " << i + 1 << ": " << fault;
      std::vector<std::vector<std::pair<float, float>>> key;
      for (const TileLayer& layer : layout) {
        key.emplace_back();
        for (engine::Vector2 p : layer) key.back().emplace_back(p.x, p.y);
        // Sorting within a layer makes the key independent of the order in which tiles are listed.
        // The layers keep their order, since it tells which lies on top.
        std::sort(key.back().begin(), key.back().end());
      }
      distinct.insert(key);
    }
    EXPECT_EQ(byLayers, c.byLayers) << c.name;
    EXPECT_EQ(fewest, c.fewest) << c.name;
    EXPECT_EQ(most, c.most) << c.name;
  }
  // The sum of the three counts, 63 + 41 + 17.
  EXPECT_EQ(distinct.size(), 121u) << "no board is given twice";
}

TEST(TileLayoutsTest, TheFirstTwoBoardsAreTheWarmUps) {
  const TileLayout& first = TileCollection::Layouts()[0];
  ASSERT_EQ(first.size(), 1u);
  // Sets make the order of the tiles irrelevant. Halves are exact in binary, so comparing the
  // floats for equality works.
  std::set<std::pair<float, float>> cells;
  for (engine::Vector2 p : first[0]) cells.emplace(p.x, p.y);
  std::set<std::pair<float, float>> expected;
  // Two rows of four, with a gap between the outer and inner columns on each side.
  for (float y : {0.5f, -0.5f})
    for (float x : {-2.5f, -0.5f, 0.5f, 2.5f}) expected.emplace(x, y);
  EXPECT_EQ(cells, expected);

  const TileLayout& second = TileCollection::Layouts()[1];
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].size(), 16u);
  std::set<float> rows;
  for (engine::Vector2 p : second[0]) rows.insert(p.y);
  // Fixes only that the 16 tiles lie in four rows, not where they stand in each.
  EXPECT_EQ(rows.size(), 4u);
}

TEST(TileLayoutsTest, ALevelKeepsItsBoardAndTimes) {
  // Index 6 is the seventh board, matching the level number, which counts from 1. The average time
  // comes before the top time in the arguments.
  Level level(7, TileCollection::Layouts()[6], 240, 95);
  EXPECT_EQ(level.levelNumber, 7);
  // Compares the number of tiles, not their places.
  EXPECT_EQ(Tiles(level.layout), Tiles(TileCollection::Layouts()[6]));
  EXPECT_EQ(level.avgTime, 240);
  EXPECT_EQ(level.topTime, 95);
}

}  // namespace
