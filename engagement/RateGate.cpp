#include "engagement/RateGate.h"

#include <charconv>

#include "engine/PlayerPrefs.h"

namespace {
int64_t ParseCount(const std::string& text) {
  int64_t n = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), n);
  return err == std::errc() && end == text.data() + text.size() ? n : 0;
}
}  // namespace

bool RateGate::Check() {
  if (IsDisabled()) return false;
  const std::string key = prefsPrefixe + ".count";
  int64_t count = ParseCount(engine::PlayerPrefs::GetString(key, "0")) + 1;
  engine::PlayerPrefs::SetString(key, std::to_string(count));
  return count >= minCount;
}

void RateGate::Disable() { engine::PlayerPrefs::SetString(prefsPrefixe + ".disabled", "true"); }

bool RateGate::IsDisabled() const { return engine::PlayerPrefs::GetString(prefsPrefixe + ".disabled", "false") == "true"; }
