/*
 * Converts between JSON text and the values and state of the remote configuration. Server files
 * are read leniently, with each member turned into text, while the state file is checked strictly
 * and throws DocumentError on a wrong type or range. A member missing from the state is no error
 * and reads as empty or zero. StateText writes the member names that ParseState reads, so both
 * must change together, or a renamed value is silently lost.
 */
#include "platform/RemoteConfigState.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/BoundedDocument.h"

namespace platform {
namespace {

using engine::DocumentError;
using nlohmann::json;

// Strings come out without quotes, null as empty text, and numbers, arrays and objects as their
// JSON: 5 gives "5" and [1, 2] gives "[1,2]".
std::string AsText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_null()) return "";
  return v.dump();
}

// Returns null for a missing key, so the readers below treat missing and null alike.
json Member(const json& doc, const char* key) {
  auto it = doc.find(key);
  return it == doc.end() ? json() : *it;
}

DocumentError WrongMember(const char* key) { return DocumentError(std::string("state member ") + key + " is damaged"); }

// A single value that is not a string rejects the whole member, since StateText writes strings
// only.
std::map<std::string, std::string> Texts(const json& doc, const char* key) {
  json member = Member(doc, key);
  std::map<std::string, std::string> texts;
  if (member.is_null()) return texts;
  if (!member.is_object()) throw WrongMember(key);
  for (auto& [k, v] : member.items()) {
    if (!v.is_string()) throw WrongMember(key);
    texts[k] = v.get<std::string>();
  }
  return texts;
}

// A count or a tick value: a whole number from 0 to `max`; 0 when missing.
int64_t Integer(const json& doc, const char* key, int64_t max) {
  json member = Member(doc, key);
  if (member.is_null()) return 0;
  // The parser gives every whole number from 0 up as unsigned.
  if (!member.is_number_unsigned() || member.get<uint64_t>() > static_cast<uint64_t>(max)) throw WrongMember(key);
  return member.get<int64_t>();
}

}  // namespace

std::map<std::string, std::string> ParseServerValues(std::string_view text) {
  json doc = engine::ParseJsonDocument(text, {kMaxServerFileBytes});
  // An empty object is valid and gives an empty map, which still counts as a successful read.
  if (!doc.is_object()) throw DocumentError("not a JSON object");
  std::map<std::string, std::string> values;
  for (auto& [k, v] : doc.items()) values[k] = AsText(v);
  return values;
}

RemoteConfigState ParseState(std::string_view text) {
  json doc = engine::ParseJsonDocument(text, {kMaxStateFileBytes});
  if (!doc.is_object()) throw DocumentError("not a JSON object");
  constexpr int64_t kAnyCount = std::numeric_limits<int64_t>::max();
  // Filled locally and returned only when complete, so a damaged member never leaves the caller
  // with half a state.
  RemoteConfigState state;
  state.fetched = Texts(doc, "fetched");
  state.active = Texts(doc, "active");
  state.fetchedStamp = Integer(doc, "fetchedStamp", kAnyCount);
  state.activeStamp = Integer(doc, "activeStamp", kAnyCount);
  // The cast itself checks nothing, so the limit of 2 is what keeps out-of-range numbers from
  // becoming a status. These numbers are stored in files, so renumbering either enum would change
  // what existing files mean.
  state.info.lastFetchStatus = static_cast<LastFetchStatus>(Integer(doc, "lastFetchStatus", 2));
  state.info.lastFetchFailureReason = static_cast<FetchFailureReason>(Integer(doc, "lastFetchFailureReason", 2));
  state.info.fetchTime =
      engine::DateTime(Integer(doc, "fetchTime", engine::DateTime::MaxTicks), engine::DateTimeKind::Utc);
  state.info.throttledEndTime =
      engine::DateTime(Integer(doc, "throttledEndTime", engine::DateTime::MaxTicks), engine::DateTimeKind::Utc);
  return state;
}

// Dates are written as bare ticks without their kind; ParseState reads them back as UTC, so they
// must be UTC here.
std::string StateText(const RemoteConfigState& state) {
  json doc = {{"fetched", state.fetched},
              {"active", state.active},
              {"fetchedStamp", state.fetchedStamp},
              {"activeStamp", state.activeStamp},
              {"lastFetchStatus", static_cast<int>(state.info.lastFetchStatus)},
              {"lastFetchFailureReason", static_cast<int>(state.info.lastFetchFailureReason)},
              {"fetchTime", state.info.fetchTime.ticks},
              {"throttledEndTime", state.info.throttledEndTime.ticks}};
  return doc.dump();
}

}  // namespace platform
