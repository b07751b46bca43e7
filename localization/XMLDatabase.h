#pragma once
#include <cstdint>

namespace Localization {

// The seven string tables of a language.
enum class XMLDatabase : int32_t {
  General = 0,
  PlayerInfoStatic = 1,
  Tutorial = 2,
  Data = 3,
  Quests = 4,
  Notes = 5,
  SpecialEvents = 6,
};

enum class LocalizedFormat { SINGLE_FORMAT = 0, DOUBLE_FORMAT = 1 };

}  // namespace Localization
