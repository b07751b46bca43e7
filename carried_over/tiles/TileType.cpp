/*
 * Builds the tags by which tiles are matched.
 */
#include "carried_over/tiles/TileType.h"

#include <iterator>

namespace Assets::Scripts {

const char* GroupName(Groups group) {
  static const char* names[] = {"Numbers_Stones", "Numbers_Bamboo", "Numbers_Symbols", "Winds",
                                "Dragons",        "Flowers",        "Seasons"};
  auto i = static_cast<size_t>(group);
  // A value outside the table gives an empty name.
  return i < std::size(names) ? names[i] : "";
}

// CompareTag is declared before Name, so it is built first, while value still holds its text.
TileType::TileType(std::string value, Groups group)
    : CompareTag(std::string(GroupName(group)) + "_" + value), Name(std::move(value)), Group(group) {}

GroupedTileType::GroupedTileType(std::string value, Groups group) : TileType(std::move(value), group) {
  CompareTag = GroupName(group);
}

}  // namespace Assets::Scripts
