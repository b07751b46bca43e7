/*
 * Writes a settings.json for each case into the fixture's data directory, reloads BuildSettings
 * and compares what Get returns for the key "a". A case expects either a text or the fallback, and
 * the log line about built-in fallbacks has to agree with that. The settings are static state, so
 * the file must be written before Reload and the destructor reloads once more.
 */
#include "core/BuildSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/SettingsFile.h"
#include "testkit/EngineFixture.h"

namespace {

using StandardModule::BuildSettings;

struct SettingsCase {
  const char* name;
  // A function, so the large texts are built only when their case runs.
  std::string (*text)();
  const char* valueOfA;  // nullptr: the fallback
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class BuildSettingsTest : public testkit::EngineTest, public testing::WithParamInterface<SettingsCase> {
 protected:
  BuildSettingsTest() { engine::Application::Facts().assetsPath = dataDir.string(); }
  ~BuildSettingsTest() override { BuildSettings::Reload(); }  // the shipped file again
};

// A damaged settings file costs its values, never the program.
TEST_P(BuildSettingsTest, ReadsAFlatObjectAndFallsBackOnAnythingElse) {
  const SettingsCase& c = GetParam();
  // The temporary stream closes at the end of this statement, so the text is on disk before Reload
  // opens it.
  std::ofstream(dataDir / "settings.json") << c.text();
  BuildSettings::Reload();
  EXPECT_EQ(BuildSettings::Get("a", "fallback"), c.valueOfA ? c.valueOfA : "fallback");
  EXPECT_EQ(log.Contains("using built-in fallbacks"), c.valueOfA == nullptr);
}

// The nested arrays of deep_value are well formed and fall back for their depth of 100000. In
// too_large the value alone has kMaxBytes characters, and the nine around it push the file over
// the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildSettingsTest,
    testing::Values(
        SettingsCase{"text", [] { return std::string(R"({"a": "x", "b": 1})"); }, "x"},
        SettingsCase{"number_as_text", [] { return std::string(R"({"a": 12})"); }, "12"},
        SettingsCase{"nested_as_json", [] { return std::string(R"({"a": {"k": [1]}})"); }, R"({"k":[1]})"},
        SettingsCase{"deep_value",
                     [] { return "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"; }, nullptr},
        SettingsCase{"too_large",
                     [] { return "{\"a\": \"" + std::string(platform::SettingsFile::kMaxBytes, 'x') + "\"}"; }, nullptr},
        SettingsCase{"not_an_object", [] { return std::string("[1]"); }, nullptr},
        SettingsCase{"broken", [] { return std::string("{\"a\": "); }, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
