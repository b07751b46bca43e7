/*
 * Answers whether to ask for a rating through a chain of tests in which the first refusal ends the
 * call, so the count and the dates change only once the tests before them have passed. The
 * reference date is stored twice, as ISO text and as ticks, and the ticks win when present.
 * Postponing, rating and setting a first date all work by moving that date, whose age Check
 * compares with minDays.
 */
#include "engagement/RateGate.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "core/VxGameManager.h"
#include "engagement/AppEngagement.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using StandardModule::VxGameManager;

// A whole number as the preferences hold it; anything else is 0, so a
// damaged value never raises into the game-over path.
int64_t ParseWhole(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // from_chars accepts a minus but no plus, so "+7" needs its sign dropped to read as 7.
  if (begin < end && text[begin] == '+') ++begin;
  int64_t n = 0;
  auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, n);
  // The whole text must be consumed: "12a" stops early and gives 0, as do empty and overflowing
  // texts.
  return error == std::errc() && stop == text.data() + end ? n : 0;
}

}  // namespace

RateGate::RateGate() {
  // Stays in force when there is no manager to supply its own version.
  version = engine::Application::version();
  UpdateRateParms();
}

void RateGate::UpdateRateParms() {
  if (VxGameManager* manager = AppEngagement::Manager()) {
    minCount = manager->ShowRateDialog;
    version = manager->CurrentVersion;
  }
}

void RateGate::Log(const std::string& line) const {
  if (debug) engine::Debug::Log(line);
}

bool RateGate::Check() {
  if (debug && PlayerPrefs::GetString(Key(".disabled"), "false") == "true") {
    Log("RateGate.Check rejected by disabled");
    return false;
  }
  VxGameManager* manager = AppEngagement::Manager();
  // Tested before the count, so calls for a version already rated don't advance it.
  if (manager && manager->CheckRatingVersion && PlayerPrefs::GetString(Key(".version"), "") == version) {
    Log("RateGate.Check rejected by already rated the version " + version);
    return false;
  }
  int64_t count = ParseWhole(PlayerPrefs::GetString(Key(".count"), "0"));
  if (count < std::numeric_limits<int64_t>::max()) ++count;
  Log("RateGate.Check increasing count to " + std::to_string(count));
  PlayerPrefs::SetString(Key(".count"), std::to_string(count));
  // The raised count is already saved, so refused calls add up: with minCount 3 the first two
  // calls fail here and the third goes on.
  if (minCount > count) {
    Log("RateGate.Check rejected by minCount of " + std::to_string(minCount));
    return false;
  }
  std::string dateText = PlayerPrefs::GetString(Key(".date"), "null");
  if (dateText == "null") {
    Log("RateGate.Check no firstdate found, setting it to now");
    dateText = VxGameManager::GetUtcNow().ToIsoString();
    PlayerPrefs::SetString(Key(".date"), dateText);
  }
  const DateTime reference = ReferenceDate(dateText);
  const int days = (VxGameManager::GetUtcNow() - reference).Days();
  if (days < minDays) {
    Log("RateGate.Check rejected by minDays of " + std::to_string(minDays));
    return false;
  }
  Log("RateGate.Check success");
  return true;
}

DateTime RateGate::ReferenceDate(const std::string& dateText) {
  std::string ticksText = PlayerPrefs::GetString(Key(".strTicks"), "0");
  if (ticksText != "0") {
    // A tick count outside the calendar reads as 0, as an unparsable one does.
    int64_t ticks = ParseWhole(ticksText);
    // 0 gives the oldest date, so a damaged value lets the age test pass instead of blocking it.
    return DateTime(ticks >= 0 && ticks <= DateTime::MaxTicks ? ticks : 0, engine::DateTimeKind::Utc);
  }
  Log("RateGate.Check no firsticks found, setting it to now");
  PlayerPrefs::SetString(Key(".strTicks"), std::to_string(VxGameManager::GetUtcNowTicks()));
  if (auto parsed = DateTime::ParseIso(dateText)) return *parsed;
  engine::Debug::LogError("Could not parse date string " + dateText);
  return VxGameManager::GetUtcNow();
}

// Both forms must be written together, since ReferenceDate ignores the text while ticks exist.
void RateGate::StoreReferenceDate(DateTime date) {
  PlayerPrefs::SetString(Key(".date"), date.ToIsoString());
  PlayerPrefs::SetString(Key(".strTicks"), std::to_string(date.ticks));
}

void RateGate::AskLater() {
  const DateTime now = VxGameManager::GetUtcNow();
  // Dated so that its age reaches minDays after askLaterDays: with minDays 5 and askLaterDays 2 it
  // is now minus 3 days.
  DateTime date = now.AddDays(askLaterDays - minDays);
  Log("RateGate.AskLater to " + date.ToString());
  // This key lacks the prefix and Reset leaves it, so the tally of postponements outlives a reset.
  const int asked = PlayerPrefs::GetInt("maxAskLaters", 0) + 1;
  PlayerPrefs::SetInt("maxAskLaters", asked);
  if (asked > maxAskLaters) date = now.AddDays(7);
  StoreReferenceDate(date);
}

void RateGate::RegisterUserRated() {
  Log("RateGate.RegisterUserRated for version " + version);
  PlayerPrefs::SetString(Key(".version"), version);
  // Restarts the minDays wait as well, which counts once the version test no longer refuses.
  StoreReferenceDate(VxGameManager::GetUtcNow());
}

void RateGate::DisableRate() {
  Log("RateGate.DisableRate");
  PlayerPrefs::SetString(Key(".disabled"), "true");
}

void RateGate::SetFirstDate(DateTime date) {
  Log("RateGate.SetFirstDate to " + date.ToString());
  StoreReferenceDate(date);
}

void RateGate::Reset() {
  Log("RateGate.Reset");
  for (const char* name : {".count", ".date", ".version", ".disabled", ".strTicks"}) PlayerPrefs::DeleteKey(Key(name));
}

void RateGate::SendToRating() {
  Log("SendToRating.started");
  engine::Application::OpenURL("market://details?id=" + appId.value_or(""));
  Log("SendToRating.finished");
}
