/*
 * Reads a recording text into a queue of records and plays them as the match reaches their wave
 * and time. Init() clears the queue and the flags, SetRecording() fills the queue and the boss
 * lists and marks the instance as in use, and PlayActionsAtTime() then takes due records from the
 * front. Due actions pass through the virtual SortVal() and PlayAction(), where a derived player
 * supplies its behaviour. Instance is shared state that the constructor and destructor maintain.
 */
#include "carried_over/cassettes/CassettePlayer.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "carried_over/TextFormat.h"
#include "carried_over/cassettes/RecordingText.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace StandardModules::VxFirebase::Cassettes {
namespace {

// substr clamps to the text's length, so a line shorter than the head compares unequal and nothing
// is read past its end.
bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

void SkipLine(std::string_view line, const std::string& why) {
  engine::Debug::LogWarning("[Cassette] Skipped recording line '" + std::string(line) + "': " + why);
}

// The pieces after the line's head; an empty rest is an empty list, as an
// empty list is written.
std::vector<std::string> ListAfter(std::string_view line, std::string_view head) {
  std::string_view rest = line.substr(head.size());
  // Split would turn an empty rest into one empty piece, and the hit-point reader would then
  // refuse a line that validly holds no numbers.
  return rest.empty() ? std::vector<std::string>{} : carried_over::Split(rest, ',');
}

}  // namespace

CassettePlayer::CassettePlayer() {
  // A second player is still constructed and usable as an object, but it does not replace the
  // registered one.
  if (Instance) {
    engine::Debug::LogError("An instance of this singleton already exists.");
    return;
  }
  Instance = this;
}

CassettePlayer::~CassettePlayer() {
  // The check lets an unregistered player be destroyed without clearing the pointer to the first.
  if (Instance == this) Instance = nullptr;
}

CassettePlayer* CassettePlayer::Create() {
  engine::Debug::LogError("Could not create a Cassette Player - Game unspecified!");
  return nullptr;
}

void CassettePlayer::Init() {
  records.clear();
  CassetteMetadata = {};
  Use = false;
  RemoveCassette = false;
  shutdownReason_ = ShutdownCode::NoShutdown;
}

// Records are appended to those already queued, while a boss line replaces its whole list. Call
// Init() first so that records of an earlier cassette do not stay ahead of the new ones.
void CassettePlayer::SetRecording(const std::string& recording) {
  for (const std::string& line : carried_over::Split(recording, '\n')) {
    if (line.empty()) continue;
    // Matched without the colon, so text between head and colon is accepted: "Boss rolls x:a,b"
    // gives a and b.
    if (StartsWith(line, "Boss rolls")) {
      size_t colon = line.find(':');
      if (colon == std::string::npos) {
        SkipLine(line, "no ':' after the head");
        continue;
      }
      bossTitlesToRoll = carried_over::Split(std::string_view(line).substr(colon + 1), ',');
    } else if (StartsWith(line, RecordingText::kBossTargetsV2)) {
      bossTargetsV2 = ListAfter(line, RecordingText::kBossTargetsV2);
    } else if (StartsWith(line, RecordingText::kPrebossHPs)) {
      // Collected apart so that one bad piece discards the whole line: "Preboss HPs:100,x" leaves
      // prebossHPs as it was and not half filled.
      std::vector<int32_t> hps;
      bool whole = true;
      for (const std::string& piece : ListAfter(line, RecordingText::kPrebossHPs)) {
        auto hp = carried_over::ParseInt32(piece);
        if (!hp) {
          SkipLine(line, "'" + piece + "' is not a whole number");
          whole = false;
          break;
        }
        hps.push_back(*hp);
      }
      if (whole) prebossHPs = std::move(hps);
    } else {
      std::string why;
      if (auto record = Record::FromRecordLine(line, &why))
        records.push_back(std::move(*record));
      else
        SkipLine(line, why);
    }
  }
  if (Instance) Instance->Use = true;
}

int32_t CassettePlayer::SortVal(const Record& record) const {
  // Without a colon the whole action is compared, so a bare "high-priority" also sorts first.
  std::string_view priority = carried_over::Before(record.action, ':');
  if (priority == "high-priority") return 0;
  if (priority == "low-priority") return 50;
  return 10;
}

void CassettePlayer::PlayAction(const std::string& action) {
  try {
    engine::Debug::LogWarning("Unimplemented action: " + std::string(carried_over::Before(action, ':')));
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string(e.what()) + "On input " + action);
  }
}

int32_t CassettePlayer::GetRandomBossRolled(int32_t /*round*/, const std::string& /*boss*/, int32_t count) {
  return engine::Random::Range(0, count);
}

void CassettePlayer::SetMetadata(const ::StandardModules::VxFirebase::Cassettes::CassetteMetadata& metadata) {
  CassetteMetadata = metadata;
}

void CassettePlayer::PlayActionsAtTime(std::optional<int32_t> wave, float time) {
  // Counting stops at the first record that is not due, so an undelivered one at the front holds
  // back those behind it. Times are compared exactly; the caller must pass the very float value
  // that was recorded.
  size_t due = 0;
  while (due < records.size() && records[due].timeSinceWaveStart == time && wave && *wave == records[due].wave) ++due;
  // Due records are copied out and erased before playing, so a PlayAction override may change the
  // queue without upsetting the loop.
  std::vector<Record> playing(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(due));
  records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(due));
  // Stability keeps recording order among equal priorities: "a", "low-priority:b",
  // "high-priority:c", "d" play as c, a, d, b.
  std::stable_sort(playing.begin(), playing.end(),
                   [this](const Record& a, const Record& b) { return SortVal(a) < SortVal(b); });
  for (const Record& record : playing) PlayAction(record.action);
}

void CassettePlayer::SetShutdownReason(ShutdownCode reason) {
  if (shutdownReason_ == ShutdownCode::NoShutdown) shutdownReason_ = reason;
}

}  // namespace StandardModules::VxFirebase::Cassettes
