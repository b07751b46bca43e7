/*
 * Gives array access to the numbered fields of a description, works out its win figures and
 * decides whether a user cassette has gone stale. Tables of member pointers drive the array
 * getters and setters through Gather and Scatter. UserCassetteOutdated joins the rest: it weighs
 * age and version first, then passes the win percentage and the number of games to the tolerance
 * check, with the target taken from the controller's configuration.
 */
#include "carried_over/cassettes/CassetteMetadata.h"

#include <cmath>

#include "carried_over/TextFormat.h"
#include "carried_over/cassettes/CassetteController.h"
#include "carried_over/cassettes/CassetteFirebase.h"
#include "core/VxGameManager.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"

namespace StandardModules::VxFirebase::Cassettes {
namespace {

using M = CassetteMetadata;
// The position in these tables is the index callers see, so the order must follow the field
// numbers: CardIds()[3] is cardId3.
constexpr std::array<int32_t M::*, 5> kCardIds{&M::cardId0, &M::cardId1, &M::cardId2, &M::cardId3, &M::cardId4};
constexpr std::array<int32_t M::*, 5> kCardLevels{&M::cardLevel0, &M::cardLevel1, &M::cardLevel2, &M::cardLevel3,
                                                  &M::cardLevel4};
constexpr std::array<int32_t M::*, 5> kCardPerks{&M::cardPerk0, &M::cardPerk1, &M::cardPerk2, &M::cardPerk3,
                                                 &M::cardPerk4};
constexpr std::array<std::string M::*, 5> kCardNames{&M::cardName0, &M::cardName1, &M::cardName2, &M::cardName3,
                                                     &M::cardName4};
constexpr std::array<std::string M::*, 7> kBosses{&M::boss0, &M::boss1, &M::boss2, &M::boss3,
                                                  &M::boss4, &M::boss5, &M::boss6};

template <class T, size_t N>
std::array<T, N> Gather(const M& m, const std::array<T M::*, N>& fields) {
  std::array<T, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = m.*fields[i];
  return out;
}

template <class T, size_t N>
void Scatter(M& m, const std::array<T M::*, N>& fields, std::span<const T> values) {
  // Stopping at the shorter side keeps both reads and writes in bounds; three values for five
  // fields change fields 0 to 2.
  for (size_t i = 0; i < N && i < values.size(); ++i) m.*fields[i] = values[i];
}

// now - then > span, for any stored ticks (a database value may be anything).
bool MoreThanAfter(int64_t now, int64_t then, int64_t span) {
  // A time in the future counts as not yet elapsed. With that case gone the unsigned difference
  // cannot wrap, whereas a signed one could overflow for extreme stored values. The span must not
  // be negative.
  if (now <= then) return false;
  return static_cast<uint64_t>(now) - static_cast<uint64_t>(then) > static_cast<uint64_t>(span);
}

}  // namespace

std::array<int32_t, 5> M::CardIds() const { return Gather(*this, kCardIds); }
std::array<int32_t, 5> M::CardLevels() const { return Gather(*this, kCardLevels); }
std::array<int32_t, 5> M::CardPerks() const { return Gather(*this, kCardPerks); }
std::array<std::string, 5> M::CardNames() const { return Gather(*this, kCardNames); }
std::array<std::string, 7> M::Bosses() const { return Gather(*this, kBosses); }
void M::SetCardIds(std::span<const int32_t> values) { Scatter(*this, kCardIds, values); }
void M::SetCardLevels(std::span<const int32_t> values) { Scatter(*this, kCardLevels, values); }
void M::SetCardPerks(std::span<const int32_t> values) { Scatter(*this, kCardPerks, values); }
void M::SetCardNames(std::span<const std::string> values) { Scatter(*this, kCardNames, values); }
void M::SetBossNames(std::span<const std::string> values) { Scatter(*this, kBosses, values); }

int32_t M::PlayerWinRatio100() const {
  // Tested before the losses, so a cassette with no games gives 1 and not the billion.
  if (player_wins == 0) return 1;
  if (player_loses == 0) return 1'000'000'000;
  // Multiplying as a double avoids integer overflow: 3 wins and 2 losses give 150, and a result
  // too large for 32 bits saturates.
  return carried_over::TruncateToInt32(static_cast<double>(player_wins) * 100.0 / player_loses);
}

int32_t M::PlayerWinPercentage() const {
  if (player_wins == 0 && player_loses == 0) return 50;
  // Widened before adding, so two large counts cannot overflow; 2 wins and 1 loss give 66 after
  // truncation.
  double games = static_cast<double>(player_wins) + player_loses;
  return carried_over::TruncateToInt32(static_cast<double>(player_wins) * 100.0 / games);
}

bool M::IsWithinAcceptablePlayerWinPercentage(float target, float actual, int32_t sampleSize) {
  // From three games on, a near-perfect record is refused unless the target is itself at least 99.
  if (target < 99 && sampleSize > 2 && actual >= 99) return false;
  if (sampleSize <= 4) return true;
  float distance = std::fabs(target - actual);
  // The tolerance tightens as games accumulate, and both bounds are strict. With a target of 50
  // and an actual 65 the distance is 15, which passes at 5 to 9 games and fails from 10 on.
  return sampleSize > 9 ? distance < 10 : distance < 20;
}

bool M::UserCassetteOutdated() const {
  auto* manager = engine::FindObjectOfType<StandardModule::VxGameManager>();
  // Without a manager in the scene the cassette's own flag decides alone; with one, both flags
  // must be on for a cassette to become outdated.
  if ((manager && !manager->OnlyFaceUserCassettes) || !user_cassettes_only_mode) return false;
  int64_t now = StandardModule::VxGameManager::GetUtcNowTicks();
  if (MoreThanAfter(now, recording_time, 7 * engine::TimeSpan::TicksPerDay)) return true;
  // A version mismatch is tolerated until a day after the last play, so cassettes do not all
  // expire at the moment of an update.
  if (version != CassetteFirebase::Paths().version && MoreThanAfter(now, last_played, engine::TimeSpan::TicksPerDay))
    return true;
  // Instance() may create the controller here, so this const query can add an object to the scene.
  CassetteController* controller = CassetteController::Instance();
  // Before the controller's first frame there is no configuration: no mode is known then either.
  UserCassetteConfig none;
  const UserCassetteConfig& config = controller->userCassetteConfig ? *controller->userCassetteConfig : none;
  float target = config.GetTargetPlayerWinPercentage(game_type);
  return !IsWithinAcceptablePlayerWinPercentage(target, static_cast<float>(PlayerWinPercentage()),
                                                carried_over::TruncateToInt32(static_cast<double>(player_wins) + player_loses));
}

std::string M::ToString() const {
  // An absent path and an empty one print the same text, so the null test is printed separately.
  return "path is null? " + carried_over::BoolText(!path) + ", path: " + path.value_or("") +
         ", arena: " + std::to_string(arena) + ", game_type: " + game_type +
         ", playerWinRatio100: " + std::to_string(PlayerWinRatio100());
}

}  // namespace StandardModules::VxFirebase::Cassettes
