/*
 * Checks the facts the application reports about its surroundings: folders, battery, language,
 * opened links and exit code. Folder tests change environment variables through ScopedEnv and then
 * call DefaultAppFacts, which reads them at the time of the call. Battery tests build a small
 * power supply tree under the fixture's data folder and point Application::Facts at it before
 * asking SystemInfo. Facts is shared state that tests write to directly, so within a test the
 * order of writes and reads matters.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

class ApplicationTest : public testkit::EngineTest {};

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  // Keeps a copy of the old value, because the pointer from getenv may no longer hold after
  // setenv. A null value removes the variable, which lets a test tell unset from set but empty.
  // The name is held by pointer and must outlive the object; the tests pass literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // had_ separates a variable that was empty, which is set back to empty, from one that did not
    // exist, which is removed again.
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST_F(ApplicationTest, TheDataFolderComesFromTheEnvironment) {
  struct Case {
    const char* dataDir;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // The first non-empty source wins: DOREDAZI_DATA_DIR as it stands, then XDG_DATA_HOME with the
  // application's folder added, then the usual place under HOME. The last row shows that an empty
  // variable counts as unset.
  const Case cases[] = {
      {"/data/here", "/xdg", "/home/u", "/data/here"},
      {nullptr, "/xdg", "/home/u", "/xdg/doredazi"},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/doredazi"},
      {"", "", "/home/u", "/home/u/.local/share/doredazi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // All three are set for every case, so the machine's own environment cannot leak in, and they
    // are restored at the end of each pass.
    ScopedEnv a("DOREDAZI_DATA_DIR", c.dataDir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
    EXPECT_EQ(DefaultAppFacts().persistentDataPath, c.expected);
  }
}

// The shared replay goes under the user's own cache folder, never the
// system's shared temporary one.
TEST_F(ApplicationTest, TheCacheFolderIsTheUsersOwn) {
  struct Case {
    const char* xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"/xdg-cache", "/xdg-cache/doredazi"},
      {nullptr, "/home/u/.cache/doredazi"},
      {"", "/home/u/.cache/doredazi"},
      {"relative/cache", "/home/u/.cache/doredazi"},  // only an absolute path counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv x("XDG_CACHE_HOME", c.xdg), h("HOME", "/home/u");
    EXPECT_EQ(DefaultAppFacts().temporaryCachePath, c.expected);
  }
}

TEST_F(ApplicationTest, LinuxDefaultsDescribeAPhoneBuild) {
  AppFacts f = DefaultAppFacts();
  EXPECT_EQ(f.platform, RuntimePlatform::Android);
  EXPECT_FALSE(f.operatingSystem.empty());
  EXPECT_GT(f.processorCount, 0);
  EXPECT_GT(f.systemMemorySize, 0);
  // -1 stands for an unknown level, which keeps it apart from an empty battery at 0.
  EXPECT_EQ(f.batteryLevel, -1);
  EXPECT_EQ(f.batteryStatus, BatteryStatus::Unknown);
  EXPECT_FALSE(f.temporaryCachePath.empty());
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
  Screen::setSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_TRUE(Application::isMobilePlatform());
}

TEST_F(ApplicationTest, TheBatteryComesFromThePowerSupplyFolderOrIsUnknown) {
  struct Supply {
    const char* name;
    const char* type;
    const char* capacity;
    const char* status;
  };
  struct Case {
    const char* what;
    std::vector<Supply> supplies;
    float level;
    BatteryStatus status;
  };
  // The level is the capacity divided by 100, so "57" gives 0.57. A battery whose capacity is not
  // a number is passed over for the next one. One outside the range is dropped as a whole: with
  // 140 the status is Unknown too, although the file says Full.
  const Case cases[] = {
      {"no supplies", {}, -1, BatteryStatus::Unknown},
      {"mains only", {{"AC", "Mains", nullptr, nullptr}}, -1, BatteryStatus::Unknown},
      {"a battery", {{"AC", "Mains", nullptr, nullptr}, {"BAT0", "Battery", "57", "Discharging"}}, 0.57f,
       BatteryStatus::Discharging},
      {"charging", {{"BAT1", "Battery", "100", "Charging"}}, 1, BatteryStatus::Charging},
      {"full", {{"BAT0", "Battery", "100", "Full"}}, 1, BatteryStatus::Full},
      {"not charging", {{"BAT0", "Battery", "80", "Not charging"}}, 0.8f, BatteryStatus::NotCharging},
      {"an odd status", {{"BAT0", "Battery", "5", "Unknown"}}, 0.05f, BatteryStatus::Unknown},
      {"an unreadable capacity, then a good one",
       {{"BAT0", "Battery", "lots", "Full"}, {"BAT1", "Battery", "42", "Discharging"}}, 0.42f,
       BatteryStatus::Discharging},
      {"a capacity out of range", {{"BAT0", "Battery", "140", "Full"}}, -1, BatteryStatus::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The position in the array gives each case its own folder, so supplies from one case cannot
    // show up in another. This needs c to be a reference into cases; a copy would break the
    // subtraction.
    auto folder = dataDir / "power_supply" / std::to_string(&c - cases);
    std::filesystem::create_directories(folder);
    auto write = [](const std::filesystem::path& file, const char* text) {
      // A null text writes no file, so the mains supply lacks capacity and status altogether. The
      // line end is written too, and the reader has to cope with it.
      if (text) std::ofstream(file) << text << "\n";
    };
    for (const Supply& s : c.supplies) {
      std::filesystem::create_directories(folder / s.name);
      write(folder / s.name / "type", s.type);
      write(folder / s.name / "capacity", s.capacity);
      write(folder / s.name / "status", s.status);
    }
    Application::Facts().powerSupplyPath = folder.string();
    EXPECT_FLOAT_EQ(SystemInfo::batteryLevel(), c.level);
    EXPECT_EQ(SystemInfo::batteryStatus(), c.status);
  }
  // A path that does not exist reads as unknown and is not an error.
  Application::Facts().powerSupplyPath = (dataDir / "missing").string();
  EXPECT_EQ(SystemInfo::batteryStatus(), BatteryStatus::Unknown);
  // An empty path turns the folder lookup off, and the level stored in Facts is answered instead.
  Application::Facts().powerSupplyPath = "";
  Application::Facts().batteryLevel = 0.3f;
  EXPECT_FLOAT_EQ(SystemInfo::batteryLevel(), 0.3f) << "the fixed answer without a folder";
}

TEST_F(ApplicationTest, SystemLanguageByEnglishName) {
  struct Case {
    const char* locale;
    SystemLanguage language;
    const char* name;
  };
  // The region matters for Chinese, where CN and TW give different languages, and the encoding
  // suffix may be absent. The plain "C" locale counts as English, while an unlisted code gives
  // Unknown.
  const Case cases[] = {
      {"en_US.UTF-8", SystemLanguage::English, "English"},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "ChineseSimplified"},
      {"zh_TW", SystemLanguage::ChineseTraditional, "ChineseTraditional"},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese, "Portuguese"},
      {"C", SystemLanguage::English, "English"},
      {"xx_YY", SystemLanguage::Unknown, "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language);
    EXPECT_STREQ(SystemLanguageName(c.language), c.name);
    // Names must lead back to the same value, and that includes Unknown.
    EXPECT_EQ(SystemLanguageFromName(c.name), c.language);
  }
}

TEST_F(ApplicationTest, OpenUrlIsRecordedAndQuitKeepsTheExitCode) {
  Application::OpenURL("https://example.invalid/a");
  Application::OpenURL("mailto:x");
  // Links are kept in the order they were opened, whatever their scheme.
  EXPECT_EQ(Application::Facts().openedUrls,
            (std::vector<std::string>{"https://example.invalid/a", "mailto:x"}));
  // Quit returns to its caller and only records the request and the code, so the checks after it
  // still run.
  Application::Quit(3);
  EXPECT_TRUE(Application::Facts().quitRequested);
  EXPECT_EQ(Application::Facts().exitCode, 3);
}

}  // namespace
