/*
 * Defines the flat record that describes a cassette and the table that ties its fields to database
 * keys. Cards and bosses are stored as separately numbered fields, because each has its own key;
 * the array getters and setters let code treat them as lists. The win counts, version and
 * timestamps feed the methods that judge whether a user cassette is still worth facing. Elsewhere,
 * Cassette writes the boss names into the recording text and CassetteController seeds a replay
 * from the recording time.
 */
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "platform/json/JsonMapper.h"

namespace StandardModules::VxFirebase::Cassettes {

// The description of a cassette as the realtime database stores it; the
// member names are its keys.
struct CassetteMetadata {
  // Absent is distinct from empty, and ToString reports which of the two it is.
  std::optional<std::string> path;
  int32_t arena = 0;
  // Index 0 to 4 is the card's slot: the same number in the level, name and perk fields belongs to
  // the same card.
  int32_t cardId0 = 0, cardId1 = 0, cardId2 = 0, cardId3 = 0, cardId4 = 0;
  int32_t cardLevel0 = 0, cardLevel1 = 0, cardLevel2 = 0, cardLevel3 = 0, cardLevel4 = 0;
  std::string cardName0, cardName1, cardName2, cardName3, cardName4;
  // Bosses() returns these in index order, and Cassette::GenerateRecordingContent writes them as
  // the boss rolls line.
  std::string boss0, boss1, boss2, boss3, boss4, boss5, boss6;
  std::string game_type;  // the mode
  // Both multipliers start at 1, which leaves a product unchanged when no value is set.
  float critical_mul = 1;
  float opp_critical_mul = 1;
  int32_t attack_level = 0, defense_level = 0, opp_attack_level = 0, opp_defense_level = 0;
  // Compared as a whole string with CassettePaths::version, so text with dots would count as a
  // different version.
  std::string version;  // the application version, dots as '_'
  int32_t wave_reached = 0;
  std::string result;
  std::string player_name;
  int32_t trophies = 0;
  std::string uuid;
  // Both win figures come from these two counts, and their sum is the sample size that sets the
  // tolerance in IsWithinAcceptablePlayerWinPercentage.
  int32_t player_wins = 0, player_loses = 0;
  bool userRecording = false;
  // While this is false, UserCassetteOutdated returns false whatever the age, version or win
  // percentage.
  bool user_cassettes_only_mode = false;
  // Used twice: a user cassette expires more than 7 days after it, and its low 32 bits seed the
  // synced generator of a replay.
  int64_t recording_time = 0;  // UTC ticks
  // Matters for expiry when the version differs from the running one; the cassette then has one
  // day from this time.
  int64_t last_played = 0;     // UTC ticks
  bool is_dev_mode = false;
  bool pinch = false;
  int64_t total_time_played = 0;
  // The default is -1 where the other card numbers have 0, so perk 0 can be told from no perk.
  int32_t cardPerk0 = -1, cardPerk1 = -1, cardPerk2 = -1, cardPerk3 = -1, cardPerk4 = -1;  // -1: no perk

  // The getters return copies. Changing an element leaves the description as it was until the
  // array is passed back to the matching setter.
  std::array<int32_t, 5> CardIds() const;
  std::array<int32_t, 5> CardLevels() const;
  std::array<int32_t, 5> CardPerks() const;
  std::array<std::string, 5> CardNames() const;
  std::array<std::string, 7> Bosses() const;
  // The first entries go to the fields in order; more are ignored, fewer
  // leave the rest as they are.
  void SetCardIds(std::span<const int32_t> values);
  void SetCardLevels(std::span<const int32_t> values);
  void SetCardPerks(std::span<const int32_t> values);
  void SetCardNames(std::span<const std::string> values);
  void SetBossNames(std::span<const std::string> values);

  // Wins per 100 losses: 1 without wins, 1,000,000,000 with wins and no losses.
  int32_t PlayerWinRatio100() const;
  // 50 before any game.
  int32_t PlayerWinPercentage() const;
  // Whether a user recording is too old, from another version, or too far
  // from the mode's target win percentage to be faced.
  bool UserCassetteOutdated() const;
  // Target and actual are percentages from 0 to 100, not fractions, since the limits inside are
  // 99, 20 and 10 points. A sample of up to two games is accepted whatever the percentages.
  static bool IsWithinAcceptablePlayerWinPercentage(float target, float actual, int32_t sampleSize);

  // Meant for reading, not for storage: it covers the path, arena, mode and win ratio and cannot
  // be parsed back into a description.
  std::string ToString() const;

  // Pairs each key with its member pointer. A new field needs its own entry here, while the
  // defaulted comparison picks it up by itself. Renaming a key string changes which stored value
  // the field is matched with, so data already saved under the old key would no longer reach it.
  static constexpr auto JsonMembers() {
    using M = CassetteMetadata;
    using jsonmap::member;
    return std::tuple{member("path", &M::path),
                      member("arena", &M::arena),
                      member("cardId0", &M::cardId0),
                      member("cardId1", &M::cardId1),
                      member("cardId2", &M::cardId2),
                      member("cardId3", &M::cardId3),
                      member("cardId4", &M::cardId4),
                      member("cardLevel0", &M::cardLevel0),
                      member("cardLevel1", &M::cardLevel1),
                      member("cardLevel2", &M::cardLevel2),
                      member("cardLevel3", &M::cardLevel3),
                      member("cardLevel4", &M::cardLevel4),
                      member("cardName0", &M::cardName0),
                      member("cardName1", &M::cardName1),
                      member("cardName2", &M::cardName2),
                      member("cardName3", &M::cardName3),
                      member("cardName4", &M::cardName4),
                      member("boss0", &M::boss0),
                      member("boss1", &M::boss1),
                      member("boss2", &M::boss2),
                      member("boss3", &M::boss3),
                      member("boss4", &M::boss4),
                      member("boss5", &M::boss5),
                      member("boss6", &M::boss6),
                      member("game_type", &M::game_type),
                      member("critical_mul", &M::critical_mul),
                      member("opp_critical_mul", &M::opp_critical_mul),
                      member("attack_level", &M::attack_level),
                      member("defense_level", &M::defense_level),
                      member("opp_attack_level", &M::opp_attack_level),
                      member("opp_defense_level", &M::opp_defense_level),
                      member("version", &M::version),
                      member("wave_reached", &M::wave_reached),
                      member("result", &M::result),
                      member("player_name", &M::player_name),
                      member("trophies", &M::trophies),
                      member("uuid", &M::uuid),
                      member("player_wins", &M::player_wins),
                      member("player_loses", &M::player_loses),
                      member("userRecording", &M::userRecording),
                      member("user_cassettes_only_mode", &M::user_cassettes_only_mode),
                      member("recording_time", &M::recording_time),
                      member("last_played", &M::last_played),
                      member("is_dev_mode", &M::is_dev_mode),
                      member("pinch", &M::pinch),
                      member("total_time_played", &M::total_time_played),
                      member("cardPerk0", &M::cardPerk0),
                      member("cardPerk1", &M::cardPerk1),
                      member("cardPerk2", &M::cardPerk2),
                      member("cardPerk3", &M::cardPerk3),
                      member("cardPerk4", &M::cardPerk4)};
  }
  // Compares all fields, timestamps and win counts included, so two descriptions of the same
  // recording differ once one has been played. A NaN multiplier makes a description unequal even
  // to itself.
  bool operator==(const CassetteMetadata&) const = default;
};

// The descriptions of a database node.
struct CassetteDB {
  std::vector<CassetteMetadata> cassette_entries;
  static constexpr auto JsonMembers() { return std::tuple{jsonmap::member("cassette_entries", &CassetteDB::cassette_entries)}; }
};

}  // namespace StandardModules::VxFirebase::Cassettes
