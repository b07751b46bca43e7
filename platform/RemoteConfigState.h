#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace platform {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  engine::DateTime throttledEndTime;
  engine::DateTime fetchTime;
  bool operator==(const ConfigInfo&) const = default;
};

// What the remote-configuration stand-in keeps in the data folder across
// runs ("remote_config_state.json").
struct RemoteConfigState {
  std::map<std::string, std::string> fetched, active;
  int64_t fetchedStamp = 0, activeStamp = 0;
  ConfigInfo info;
  bool operator==(const RemoteConfigState&) const = default;
};

// A server file larger than this is a failed fetch. The state holds two
// copies of the values, each member written as an escaped JSON text (up to
// six bytes a byte), so its cap leaves room for that.
inline constexpr size_t kMaxServerFileBytes = size_t{1} << 20;
inline constexpr size_t kMaxStateFileBytes = size_t{16} << 20;

// The server's values: a JSON object, each member's value as text. Throws
// engine::DocumentError for anything else.
std::map<std::string, std::string> ParseServerValues(std::string_view text);

// A state as StateText writes it; members may be missing (their defaults).
// Throws engine::DocumentError for any other document: not an object, a
// member of another type, a status outside its values.
RemoteConfigState ParseState(std::string_view text);
std::string StateText(const RemoteConfigState& state);

}  // namespace platform
