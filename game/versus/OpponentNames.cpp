/*
 * Builds the opponent name list once, on the first call to OpponentNames, and hands out the same
 * read-only vector after that. Build puts the first names in front, then joins kFirst and kSecond
 * words into handles, picks them with a stride and sorts them in blocks. Code that wants to remove
 * names needs its own copy, as ProfileController makes.
 */
#include "game/versus/OpponentNames.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 78> kFirstNames = {
    "Adam",      "Adrian",   "Alan",     "Alexander", "Andrew",   "Anthony", "Austin",    "Benjamin", "Blake",
    "Boris",     "Brandon",  "Brian",    "Cameron",   "Carl",     "Charles", "Christian", "Christopher", "Colin",
    "Connor",    "Dan",      "David",    "Dominic",   "Dylan",    "Edward",  "Eric",      "Evan",     "Frank",
    "Gavin",     "Gordon",   "Harry",    "Ian",       "Isaac",    "Jack",    "Jacob",     "Jake",     "James",
    "Jason",     "Joe",      "John",     "Jonathan",  "Joseph",   "Joshua",  "Julian",    "Justin",   "Keith",
    "Kevin",     "Leonard",  "Liam",     "Lucas",     "Luke",     "Matt",    "Max",       "Michael",  "Nathan",
    "Neil",      "Nicholas", "Oliver",   "Owen",      "Paul",     "Peter",   "Phil",      "Piers",    "Richard",
    "Robert",    "Ryan",     "Sam",      "Sean",      "Sebastian", "Simon",  "Stephen",   "Steven",   "Stewart",
    "Thomas",    "Tim",      "Trevor",   "Victor",    "Warren",   "William"};

// Handles are two words; every pair is distinct, and no first name is one.
constexpr std::array<const char*, 24> kFirst = {"Swift", "Bold",  "Lucky", "Silent", "Crazy", "Golden", "Iron",  "Mighty",
                                                "Rapid", "Sneaky", "Brave", "Cosmic", "Fuzzy", "Jolly",  "Lazy",  "Nifty",
                                                "Quirky", "Rusty", "Shiny", "Sunny",  "Tiny",  "Wild",   "Zesty", "Grumpy"};
constexpr std::array<const char*, 20> kSecond = {"Falcon", "Tiger", "Boots",  "Striker", "Panda", "Rocket", "Wizard",
                                                 "Badger", "Comet", "Dragon", "Eagle",   "Fox",   "Gecko",  "Hammer",
                                                 "Knight", "Llama", "Mango",  "Ninja",   "Otter", "Pirate"};
// 15 full groups and one of 14 make 464 handles, out of 24 * 20 = 480 possible pairs. Keep this at
// or below the pair count: past it the stride comes back to pair 0 and handles repeat.
constexpr size_t kHandles = 15 * 30 + 14;
constexpr size_t kGroup = 30;

std::vector<std::string> Build() {
  std::vector<std::string> names(kFirstNames.begin(), kFirstNames.end());
  std::vector<std::string> pairs;
  for (const char* a : kFirst)
    for (const char* b : kSecond) pairs.push_back(std::string(a) + b);
  // A stride prime to the count visits every pair once, so the groups mix.
  std::vector<std::string> handles;
  // The walk takes pairs 0, 7, 14 and 21: SwiftFalcon, SwiftBadger, SwiftKnight, BoldTiger. A
  // change to either word list must leave 7 without a common factor with the new count.
  for (size_t i = 0, at = 0; i < kHandles; ++i, at = (at + 7) % pairs.size()) handles.push_back(pairs[at]);
  for (size_t start = 0; start < handles.size(); start += kGroup) {
    auto first = handles.begin() + static_cast<std::ptrdiff_t>(start);
    // The last group starts at 450; min ends it at 464, where 480 would run past the end.
    auto last = handles.begin() + static_cast<std::ptrdiff_t>(std::min(start + kGroup, handles.size()));
    std::sort(first, last);
  }
  names.insert(names.end(), handles.begin(), handles.end());
  return names;
}

}  // namespace

const std::vector<std::string>& OpponentNames() {
  static const std::vector<std::string> names = Build();
  return names;
}
