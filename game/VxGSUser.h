#pragma once
#include <cstdint>
#include <string>

// A player of the maker's game services; nothing in this game makes one.
class VxGSUser {
 public:
  std::string deviceIdentifier;
  std::string userId;
  int64_t currency1 = 0;
  int64_t currency2 = 0;
  bool authenticated = false;

  void InitPlayerCurrency(int64_t value) { currency1 = value; }
  void InitPlayerCurrency2(int64_t value) { currency2 = value; }
};
