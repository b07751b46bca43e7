#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/JsonMapper.h"

namespace StandardModules::VxFirebase::Cassettes {

// For one trophy bracket: how many losses or wins in a row bring an easy
// or a hard cassette, and how many games with one deck bring a pinch one.
struct BucketStreakInfo {
  int32_t trophyBracketMin = 0, trophyBracketMax = 0;
  int32_t loseStreakBeforeEasyCassette = 0, winStreakBeforeHardCassette = 0;
  bool useWavesForDifficulty = false;
  int32_t sameDeckBeforePinchCassette = 0;

  BucketStreakInfo() = default;
  BucketStreakInfo(int32_t trophyBracketMin, int32_t trophyBracketMax, int32_t loseStreakBeforeEasyCassette,
                   int32_t winStreakBeforeHardCassette, bool useWavesForDifficulty,
                   int32_t sameDeckBeforePinchCassette);

  std::string GetBucket() const;  // "bucket_<min>-<max>"
  std::string ToString() const;

  static constexpr auto JsonMembers() {
    using B = BucketStreakInfo;
    using jsonmap::member;
    return std::tuple{member("trophyBracketMin", &B::trophyBracketMin),
                      member("trophyBracketMax", &B::trophyBracketMax),
                      member("loseStreakBeforeEasyCassette", &B::loseStreakBeforeEasyCassette),
                      member("winStreakBeforeHardCassette", &B::winStreakBeforeHardCassette),
                      member("useWavesForDifficulty", &B::useWavesForDifficulty),
                      member("sameDeckBeforePinchCassette", &B::sameDeckBeforePinchCassette)};
  }
};

struct StreakBeforeEasyOrHardCassette {
  std::vector<BucketStreakInfo> PVP_Streaks;
  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("PVP_Streaks", &StreakBeforeEasyOrHardCassette::PVP_Streaks)};
  }
};

}  // namespace StandardModules::VxFirebase::Cassettes
