// Records with hidden values read from JSON, with errors caught and not:
// never a crash, whatever the document; a record read with errors caught is
// written and read back the same.
#include <cstdlib>
#include <string_view>

#include "data/obscured/ObscuredDataUtils.h"

namespace {

// Nested part of Record, used there both as an optional object and as a list element, so
// containers inside containers are read too.
struct Inner {
  std::vector<int32_t> levels;
  std::map<std::string, ObscuredTypes::ObscuredString> names;
  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("levels", &Inner::levels), jsonmap::member("names", &Inner::names)};
  }
};

// Mixes plain, optional, hidden and nested members so that one document can reach the reader for
// each kind; the narrow uint8_t holds only 0 to 255, far less than a JSON number can.
struct Record {
  std::optional<std::string> name;
  int64_t ticks = 0;
  uint8_t small = 0;
  double ratio = 0;
  bool flag = false;
  ObscuredTypes::ObscuredInt coins;
  ObscuredTypes::ObscuredFloat speed;
  ObscuredTypes::ObscuredBool premium;
  std::optional<ObscuredTypes::ObscuredString> tag;
  std::optional<Inner> inner;
  std::vector<Inner> history;
  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("name", &Record::name),       jsonmap::member("ticks", &Record::ticks),
                      jsonmap::member("small", &Record::small),     jsonmap::member("ratio", &Record::ratio),
                      jsonmap::member("flag", &Record::flag),       jsonmap::member("coins", &Record::coins),
                      jsonmap::member("speed", &Record::speed),     jsonmap::member("premium", &Record::premium),
                      jsonmap::member("tag", &Record::tag),         jsonmap::member("inner", &Record::inner),
                      jsonmap::member("history", &Record::history)};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using StandardModules::Scripts::ObscuredDataUtils;
  std::string_view json(reinterpret_cast<const char*>(data), size);
  try {
    // With false, errors arrive as JsonError, the one exception accepted here; another type would
    // escape and end the run.
    ObscuredDataUtils::FromJson<Record>(json, false);
  } catch (const jsonmap::JsonError&) {
  }
  // This call stands outside the try, so an exception from it counts as a failure, while an empty
  // result is a normal refusal.
  std::optional<Record> caught = ObscuredDataUtils::FromJson<Record>(json, true);
  if (!caught) return 0;
  std::string written = ObscuredDataUtils::GetJson(*caught);
  std::optional<Record> again = ObscuredDataUtils::FromJson<Record>(written, false);
  // Record has no equality operator, so the two written texts are compared instead of the records.
  if (!again || ObscuredDataUtils::GetJson(*again) != written) std::abort();
  return 0;
}
