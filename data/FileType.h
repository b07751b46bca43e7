#pragma once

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

}  // namespace Constants
