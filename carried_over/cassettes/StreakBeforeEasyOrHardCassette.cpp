/*
 * Builds the streak settings of one trophy bracket and formats them as text, with ToString()
 * starting from the name that GetBucket() makes.
 */
#include "carried_over/cassettes/StreakBeforeEasyOrHardCassette.h"

#include "carried_over/TextFormat.h"

namespace StandardModules::VxFirebase::Cassettes {

// Four of the arguments before the flag are plain integers, so swapping two of them still
// compiles; the order is bracket minimum, maximum, losses, wins.
BucketStreakInfo::BucketStreakInfo(int32_t trophyBracketMin, int32_t trophyBracketMax,
                                   int32_t loseStreakBeforeEasyCassette, int32_t winStreakBeforeHardCassette,
                                   bool useWavesForDifficulty, int32_t sameDeckBeforePinchCassette)
    : trophyBracketMin(trophyBracketMin),
      trophyBracketMax(trophyBracketMax),
      loseStreakBeforeEasyCassette(loseStreakBeforeEasyCassette),
      winStreakBeforeHardCassette(winStreakBeforeHardCassette),
      useWavesForDifficulty(useWavesForDifficulty),
      sameDeckBeforePinchCassette(sameDeckBeforePinchCassette) {}

std::string BucketStreakInfo::GetBucket() const {
  // A bracket from 0 to 400 gives "bucket_0-400"; the bounds are neither checked nor reordered.
  return "bucket_" + std::to_string(trophyBracketMin) + "-" + std::to_string(trophyBracketMax);
}

std::string BucketStreakInfo::ToString() const {
  return GetBucket() + "; useWavesForDifficulty: " + carried_over::BoolText(useWavesForDifficulty) +
         "; loseStreakBeforeEasyCassette: " + std::to_string(loseStreakBeforeEasyCassette) +
         "; winStreakBeforeHardCassette: " + std::to_string(winStreakBeforeHardCassette);
}

}  // namespace StandardModules::VxFirebase::Cassettes
