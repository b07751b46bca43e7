#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace StandardModule {

// What the data pairs of a push message grant: coins ("coins", a decimal
// 32-bit whole number, blanks around it and a sign allowed; only a count
// above zero grants) and the end of ads ("noads" exactly "true"). The first
// pair of a key counts.
struct PushGrant {
  int32_t coins = 0;
  bool noAds = false;
};

// Throws std::invalid_argument or std::overflow_error for a "coins" value
// that is no such number: the whole message is then refused.
PushGrant ReadPushGrant(const std::vector<std::pair<std::string, std::string>>& data);

}  // namespace StandardModule
