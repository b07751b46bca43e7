/*
 * Makes the tile groups and deals a game's set from them. Each group is built on the first call
 * and then shared by reference, while TileSet returns a new vector on each call, copied from the
 * groups.
 */
#include "carried_over/tiles/TileCollection.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>

namespace Assets::Scripts {
namespace {

// Four copies of each value, in the values' order.
std::vector<TileType> FourOfEach(const std::vector<std::string>& values, Groups group) {
  std::vector<TileType> tiles;
  for (const std::string& value : values)
    for (int copy = 0; copy < 4; ++copy) tiles.emplace_back(value, group);
  return tiles;
}

std::vector<TileType> Numbers(Groups group) {
  return FourOfEach({"1", "2", "3", "4", "5", "6", "7", "8", "9"}, group);
}

}  // namespace

const std::vector<TileType>& TileCollection::Stones() {
  // A function-local static is built once, even with several threads calling, and the returned
  // reference stays valid until the program ends.
  static const std::vector<TileType> tiles = Numbers(Groups::Numbers_Stones);
  return tiles;
}

const std::vector<TileType>& TileCollection::Bamboo() {
  static const std::vector<TileType> tiles = Numbers(Groups::Numbers_Bamboo);
  return tiles;
}

const std::vector<TileType>& TileCollection::Characters() {
  static const std::vector<TileType> tiles = Numbers(Groups::Numbers_Symbols);
  return tiles;
}

const std::vector<TileType>& TileCollection::Winds() {
  static const std::vector<TileType> tiles = FourOfEach({"1_East", "2_West", "3_South", "4_North"}, Groups::Winds);
  return tiles;
}

const std::vector<TileType>& TileCollection::Special() {
  static const std::vector<TileType> tiles = FourOfEach({"1_Red", "2_Green", "3_White"}, Groups::Dragons);
  return tiles;
}

const std::vector<TileLayout>& TileCollection::Layouts() { return TileLayoutData::TileCollectionLayouts(); }

std::vector<TileType> TileCollection::TileSet() {
  // Pairs each group with a sort key and a pointer, so ordering the groups moves no tiles.
  std::array<std::pair<unsigned, const std::vector<TileType>*>, 4> groups{
      {{0, &Special()}, {0, &Characters()}, {0, &Bamboo()}, {0, &Stones()}}};
  std::mt19937 random(std::random_device{}());
  for (auto& group : groups) group.first = static_cast<unsigned>(random());
  // Sorting by random keys shuffles the groups; the stable sort keeps the listed order if two keys
  // are equal.
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TileType> set;
  // 12 special tiles and three groups of 36 make 120.
  set.reserve(120);
  for (const auto& group : groups) set.insert(set.end(), group.second->begin(), group.second->end());
  return set;
}

}  // namespace Assets::Scripts
