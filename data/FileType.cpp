/*
 * Maps a file type to its printable name, its file name on disk and the name of its key, by plain
 * lookups with a fallback for values they do not list.
 */
#include "data/FileType.h"

#include <iterator>

namespace Constants {

std::string FileTypeName(FileType file) {
  // Indexed by the enum value, so the order must match FileType: 9 gives "Dummy", while 12 lies
  // past the end and gives "12".
  static const char* names[] = {"Save",  "Inventory",    "Chests", "Deals",    "History",    "Quests",
                                "Sales", "EmoteDeals", "LimitedSales", "Dummy", "Minigolf", "VxAnalytics"};
  auto i = static_cast<int>(file);
  return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::to_string(i);
}

const char* PlayerFileName(FileType file) {
  switch (file) {
    case FileType::Save: return "gde.save";
    case FileType::Inventory: return "players.json";
    case FileType::Chests: return "user_chests.json";
    case FileType::Deals: return "user_deals.json";
    case FileType::History: return "user_match_history.json";
    case FileType::Quests: return "user_quests.json";
    // Both types share one file, so saving one replaces the other's content.
    case FileType::Sales:
    case FileType::LimitedSales: return "user_sales.json";
    case FileType::EmoteDeals: return "user_emotedeals.json";
    default: return "";
  }
}

const char* PlayerFileKeyName(FileType file) {
  switch (file) {
    case FileType::Inventory: return "inventoryKey";
    case FileType::Chests: return "chestKey";
    case FileType::Deals: return "dealKey";
    case FileType::Quests: return "questKey";
    // Save, History and the sales types also get their key name here.
    default: return "hahaKey";
  }
}

}  // namespace Constants
