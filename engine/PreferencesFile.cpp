#include "engine/PreferencesFile.h"

#include "engine/BoundedDocument.h"

namespace engine::PreferencesFile {

nlohmann::json Parse(std::string_view text) {
  nlohmann::json values = ParseJsonDocument(text, {kMaxBytes});
  if (!values.is_object()) throw DocumentError("not a JSON object");
  for (auto& [key, value] : values.items())
    if (!value.is_number() && !value.is_string()) throw DocumentError("bad value for " + key);
  // Not one this store wrote: written out again, it would pass the cap.
  if (Bytes(values) > kMaxBytes) throw DocumentError("larger than " + std::to_string(kMaxBytes) + " bytes when written");
  return values;
}

namespace {
// A text that is not UTF-8 is written with replacement characters rather
// than failing the whole save.
std::string Dump(const nlohmann::json& value, int indent = -1) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

std::string Text(const nlohmann::json& values) { return Dump(values, 1); }

size_t MemberBytes(const std::string& key, const nlohmann::json& value) {
  // A line break, the indent, the quoted key, ": ", the value and a comma.
  return Dump(key).size() + Dump(value).size() + 5;
}

size_t Bytes(const nlohmann::json& values) {
  size_t bytes = kEmptyBytes;
  for (auto& [key, value] : values.items()) bytes += MemberBytes(key, value);
  return bytes;
}

}  // namespace engine::PreferencesFile
