#pragma once
#include <string>

namespace Assets::Scripts {

enum class Groups {
  Numbers_Stones = 0,
  Numbers_Bamboo = 1,
  Numbers_Symbols = 2,
  Winds = 3,
  Dragons = 4,
  Flowers = 5,
  Seasons = 6,
};

const char* GroupName(Groups group);

// One tile kind; two tiles match when their tags are equal.
class TileType {
 public:
  std::string CompareTag;  // the group's name, '_' and the value: "Winds_1_East"
  std::string Name;        // the value
  Groups Group = Groups::Numbers_Stones;

  TileType(std::string value, Groups group);
  bool operator==(const TileType&) const = default;
};

// A kind whose tiles all match each other: the tag is the group's name alone.
class GroupedTileType : public TileType {
 public:
  GroupedTileType(std::string value, Groups group);
};

}  // namespace Assets::Scripts
