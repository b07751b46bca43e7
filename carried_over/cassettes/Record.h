#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace StandardModules::VxFirebase::Cassettes {

// One recorded action: its wave, the seconds since the wave started, and the
// action text (an optional priority before its first ':').
struct Record {
  int32_t wave = 0;
  float timeSinceWaveStart = 0;
  std::string action;

  Record() = default;
  Record(int32_t wave, float timeSinceWaveStart, std::string action)
      : wave(wave), timeSinceWaveStart(timeSinceWaveStart), action(std::move(action)) {}

  // "3#12.5,A": the line of a recording text.
  std::string RecordLine() const;
  // "[3#12.5] RECORDING A"
  std::string ToString() const;
  // A recording line read back; nothing, with the reason in `why`, when the
  // wave or the time is not a number or the line has no ',' or '#'.
  static std::optional<Record> FromRecordLine(std::string_view line, std::string* why = nullptr);

  bool operator==(const Record&) const = default;
};

}  // namespace StandardModules::VxFirebase::Cassettes
