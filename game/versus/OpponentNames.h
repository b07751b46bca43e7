#pragma once
#include <string>
#include <vector>

// The 542 distinct names a computer opponent is drawn from: 78 first names
// in alphabetical order, then 15 groups of 30 and one of 14 made-up player
// handles, each group in alphabetical order by itself.
const std::vector<std::string>& OpponentNames();
