#pragma once
#include <string>

namespace Constants {

// The kinds of player files; the values are stored, keep them.
enum class FileType {
  Save = 0,
  Inventory = 1,
  Chests = 2,
  Deals = 3,
  History = 4,
  Quests = 5,
  Sales = 6,
  EmoteDeals = 7,
  LimitedSales = 8,
  Dummy = 9,
  Minigolf = 10,
  VxAnalytics = 11,
};

// The member name ("Save", "Inventory", ...); the number for any other value.
std::string FileTypeName(FileType file);

// The file name and key text name of the player files both stores know
// (Save to LimitedSales); the empty name and "hahaKey" for the others.
const char* PlayerFileName(FileType file);
const char* PlayerFileKeyName(FileType file);

}  // namespace Constants
