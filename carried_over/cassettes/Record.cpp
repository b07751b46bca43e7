/*
 * Converts a record to its recording line and back, refusing a malformed line with a reason that
 * CassettePlayer logs.
 */
#include "carried_over/cassettes/Record.h"

#include "carried_over/TextFormat.h"

namespace StandardModules::VxFirebase::Cassettes {

using carried_over::FloatText;

// The action is written unescaped, so it must not contain a newline: SetRecording splits the text
// there.
std::string Record::RecordLine() const { return std::to_string(wave) + "#" + FloatText(timeSinceWaveStart) + "," + action; }

std::string Record::ToString() const {
  return "[" + std::to_string(wave) + "#" + FloatText(timeSinceWaveStart) + "] RECORDING " + action;
}

std::optional<Record> Record::FromRecordLine(std::string_view line, std::string* why) {
  auto refuse = [why](const char* reason) -> std::optional<Record> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // The first comma ends the head, so the action may hold further commas: "3#12.5,A,1" gives wave
  // 3, time 12.5 and action "A,1". The time therefore needs a point as its decimal separator.
  size_t comma = line.find(',');
  if (comma == std::string_view::npos) return refuse("no ',' before the action");
  std::string_view head = line.substr(0, comma);
  size_t hash = head.find('#');
  if (hash == std::string_view::npos) return refuse("no '#' between wave and time");
  auto wave = carried_over::ParseInt32(head.substr(0, hash));
  if (!wave) return refuse("the wave is not a whole number");
  auto time = carried_over::ParseFloat(head.substr(hash + 1));
  if (!time) return refuse("the time is not a number");
  return Record(*wave, *time, std::string(line.substr(comma + 1)));
}

}  // namespace StandardModules::VxFirebase::Cassettes
