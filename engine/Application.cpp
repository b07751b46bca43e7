/*
 * Answers questions about the application, screen and device from one shared AppFacts, filled from
 * the environment and the Linux system on first use. The accessors read it anew on each call, so a
 * field changed through Facts() shows in the next answer. The battery is the exception: while a
 * power-supply folder is set, it is read from there on each question. Opening an address and
 * quitting leave their traces in the same record.
 */
#include "engine/Application.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/Log.h"

namespace engine {
namespace {

// Indexed by the value of SystemLanguage, so the order must match the enum exactly: English is 10
// in both and Unknown, the last, is 43. A language added to one must go into the other at the same
// place.
constexpr std::array<const char*, 44> kLanguageNames = {
    "Afrikaans", "Arabic",    "Basque",     "Belarusian", "Bulgarian",     "Catalan",   "Chinese",
    "Czech",     "Danish",    "Dutch",      "English",    "Estonian",      "Faroese",   "Finnish",
    "French",    "German",    "Greek",      "Hebrew",     "Hungarian",     "Icelandic", "Indonesian",
    "Italian",   "Japanese",  "Korean",     "Latvian",    "Lithuanian",    "Norwegian", "Polish",
    "Portuguese", "Romanian", "Russian",    "SerboCroatian", "Slovak",     "Slovenian", "Spanish",
    "Swedish",   "Thai",      "Turkish",    "Ukrainian",  "Vietnamese",    "ChineseSimplified",
    "ChineseTraditional", "Hindi", "Unknown"};

struct LocaleLanguage {
  std::string_view code;
  SystemLanguage language;
};
// Two-letter codes, compared with the first two letters of a locale. Norwegian has two entries,
// "nb" and "no"; Chinese has none, because its script depends on the region and is settled before
// this table is searched.
constexpr LocaleLanguage kLocales[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},   {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},     {"da", SystemLanguage::Danish},   {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},   {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},   {"fr", SystemLanguage::French},   {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},     {"he", SystemLanguage::Hebrew},   {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},  {"ko", SystemLanguage::Korean},   {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},   {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish},  {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},      {"tr", SystemLanguage::Turkish},  {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
};

AppFacts& TheFacts() {
  // Built on the first call, so environment variables must be set before anything asks for a fact;
  // later changes to them go unnoticed.
  static AppFacts facts = DefaultAppFacts();
  return facts;
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as not set.
  return (v && *v) ? std::string(v) : fallback;
}

// Only plain https addresses go to the desktop's opener, as one argument
// and without a shell, so an address cannot run anything else.
bool SafeToHandOver(const std::string& url) {
  if (url.rfind("https://", 0) != 0 || url.size() > 2048) return false;
  // Read as unsigned, so UTF-8 bytes above 0x7f pass; as signed chars they would be negative and
  // count as control characters.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// Gives an empty string when the file is missing or cannot be read, which callers treat as no
// match.
std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

struct Battery {
  float level;
  BatteryStatus status;
};

// The first supply of type "Battery" whose capacity reads as a percentage.
std::optional<Battery> ReadBattery(const std::string& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> supplies;
  // With the error code passed in, a missing folder yields no entries instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) supplies.push_back(entry.path());
  // Directory order is unspecified; sorting makes the choice repeatable, with BAT0 before BAT1.
  std::sort(supplies.begin(), supplies.end());
  for (const auto& supply : supplies) {
    if (FirstLine(supply / "type") != "Battery") continue;
    std::string capacity = FirstLine(supply / "capacity");
    int percent = -1;
    auto [end, err] = std::from_chars(capacity.data(), capacity.data() + capacity.size(), percent);
    // The whole line must be a number from 0 to 100: "85" gives 0.85, while an empty line or "85%"
    // moves on to the next supply.
    if (err != std::errc() || end != capacity.data() + capacity.size() || percent < 0 || percent > 100) continue;
    std::string status = FirstLine(supply / "status");
    // The texts are those the Linux kernel writes to a supply's status file; others, or an
    // unreadable file, become Unknown.
    BatteryStatus s = status == "Charging"       ? BatteryStatus::Charging
                      : status == "Discharging"  ? BatteryStatus::Discharging
                      : status == "Not charging" ? BatteryStatus::NotCharging
                      : status == "Full"         ? BatteryStatus::Full
                                                 : BatteryStatus::Unknown;
    return Battery{static_cast<float>(percent) / 100.0f, s};
  }
  return std::nullopt;
}

}  // namespace

// The value is used as an index unchecked, so it must be one of the enum's own.
const char* SystemLanguageName(SystemLanguage l) { return kLanguageNames[static_cast<size_t>(l)]; }

SystemLanguage SystemLanguageFromName(const std::string& name) {
  for (size_t i = 0; i < kLanguageNames.size(); ++i)
    if (name == kLanguageNames[i]) return static_cast<SystemLanguage>(i);
  return SystemLanguage::Unknown;
}

SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
  // "zh_TW.UTF-8" and "zh_HK" give Traditional; "zh_CN" or a bare "zh" gives Simplified.
  if (locale.rfind("zh", 0) == 0)
    return (locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos)
               ? SystemLanguage::ChineseTraditional
               : SystemLanguage::ChineseSimplified;
  // "pt_BR.UTF-8" is cut to "pt" and found as Portuguese. A shorter or empty locale is cut without
  // error and matches nothing here.
  std::string_view code = std::string_view(locale).substr(0, 2);
  for (auto& l : kLocales)
    if (l.code == code) return l.language;
  // The plain POSIX locales, "C.UTF-8" among them, name no language and are taken as English.
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return SystemLanguage::English;
  return SystemLanguage::Unknown;
}

AppFacts DefaultAppFacts() {
  AppFacts f;
  std::string home = EnvOr("HOME", "/tmp");
  // DOREDAZI_DATA_DIR is used exactly as given, while XDG_DATA_HOME gets "/doredazi" appended.
  // With neither set and HOME at /home/user, the result is /home/user/.local/share/doredazi.
  f.persistentDataPath = EnvOr("DOREDAZI_DATA_DIR", EnvOr("XDG_DATA_HOME", home + "/.local/share") + "/doredazi");
  // The user's own cache folder, never the shared temporary one where another
  // user could plant a file or link under a name the game writes.
  std::string cache = EnvOr("XDG_CACHE_HOME", "");
  // A relative XDG_CACHE_HOME is ignored, as it would move with the working folder.
  if (cache.empty() || cache[0] != '/') cache = home + "/.cache";
  f.temporaryCachePath = cache + "/doredazi";
  // The shipped assets: the environment's choice, else "assets" in the working
  // folder, else the source tree the program was built from.
  f.assetsPath = EnvOr("DOREDAZI_ASSETS", std::filesystem::is_directory("assets") ? "assets" : DOREDAZI_SOURCE_ASSETS);
  utsname u{};
  // If uname fails, the operating system stays an empty string.
  if (uname(&u) == 0) f.operatingSystem = std::string(u.sysname) + " " + u.release;
  // LC_ALL overrides LANG, as in POSIX; with neither set the language is English.
  f.systemLanguage = SystemLanguageFromLocale(EnvOr("LC_ALL", EnvOr("LANG", "en_US")));
  f.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  // Dividing by 1024 before multiplying keeps the product small: 4194304 pages of 4096 bytes
  // become 4096 * 4096 / 1024 = 16384 MB. If either figure is unavailable, the default of 4096 MB
  // stands.
  if (pages > 0 && pageSize > 0) f.systemMemorySize = static_cast<int>(pages / 1024 * pageSize / 1024);
  // While this path is set, the batteryLevel and batteryStatus fields are not consulted; clear it
  // to make them count.
  f.powerSupplyPath = "/sys/class/power_supply";
  return f;
}

namespace Application {
// Hands out the live record itself, so writes through the reference take effect at once.
AppFacts& Facts() { return TheFacts(); }
const std::string& productName() { return TheFacts().productName; }
const std::string& identifier() { return TheFacts().identifier; }
const std::string& installerName() { return TheFacts().installerName; }
const std::string& persistentDataPath() { return TheFacts().persistentDataPath; }
const std::string& temporaryCachePath() { return TheFacts().temporaryCachePath; }
const std::string& assetsPath() { return TheFacts().assetsPath; }
const std::string& version() { return TheFacts().version; }
RuntimePlatform platform() { return TheFacts().platform; }
// The default platform is Android, so this is true on a desktop too until the platform field is
// changed.
bool isMobilePlatform() {
  return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhonePlayer;
}
bool isEditor() { return TheFacts().isEditor; }
bool isBatchMode() { return TheFacts().isBatchMode; }
bool isDebugBuild() { return TheFacts().isDebugBuild; }
SystemLanguage systemLanguage() { return TheFacts().systemLanguage; }
NetworkReachability internetReachability() { return TheFacts().internetReachability; }
int targetFrameRate() { return TheFacts().targetFrameRate; }
void setTargetFrameRate(int fps) { TheFacts().targetFrameRate = fps; }

void OpenURL(const std::string& url) {
  // Recorded first, whether or not the address is then handed to the desktop.
  TheFacts().openedUrls.push_back(url);
  Debug::Log("OpenURL " + url);
  if (TheFacts().openUrlsOnDesktop && SafeToHandOver(url)) OpenOnDesktop(url);
}

void OpenOnDesktop(const std::string& target) {
  std::string program = "xdg-open";
  // The argument array wants non-const pointers: the program name gets a writable copy, and the
  // target's constness is cast away.
  char* argv[] = {program.data(), const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  // Looks xdg-open up in PATH. The result is an error number rather than -1, hence the comparison
  // with 0.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning("xdg-open could not be started");
    return;
  }
  // Waiting on a thread of its own spares the caller from blocking until the opener exits; the pid
  // is captured by value because this function returns first.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // no zombie left behind
}

void Quit(int exitCode) {
  // Ends nothing by itself: control returns to the caller with the request noted, and a later call
  // replaces the exit code.
  TheFacts().quitRequested = true;
  TheFacts().exitCode = exitCode;
}
}  // namespace Application

namespace Screen {
int width() { return TheFacts().screenWidth; }
int height() { return TheFacts().screenHeight; }
float dpi() { return TheFacts().dpi; }
Rect safeArea() { return TheFacts().safeArea; }
ScreenOrientation orientation() { return TheFacts().orientation; }
int sleepTimeout() { return TheFacts().sleepTimeout; }
void setSleepTimeout(int value) { TheFacts().sleepTimeout = value; }
}  // namespace Screen

namespace SystemInfo {
const std::string& operatingSystem() { return TheFacts().operatingSystem; }
const std::string& deviceModel() { return TheFacts().deviceModel; }
const std::string& deviceName() { return TheFacts().deviceName; }
const std::string& deviceUniqueIdentifier() { return TheFacts().deviceUniqueIdentifier; }
int systemMemorySize() { return TheFacts().systemMemorySize; }
int processorCount() { return TheFacts().processorCount; }
float batteryLevel() {
  // An empty path selects the stored value; otherwise a folder without a readable battery gives
  // -1, not the stored level.
  if (TheFacts().powerSupplyPath.empty()) return TheFacts().batteryLevel;
  auto battery = ReadBattery(TheFacts().powerSupplyPath);
  return battery ? battery->level : -1;
}
BatteryStatus batteryStatus() {
  if (TheFacts().powerSupplyPath.empty()) return TheFacts().batteryStatus;
  // A separate read from batteryLevel's, so the two answers may come from different moments.
  auto battery = ReadBattery(TheFacts().powerSupplyPath);
  return battery ? battery->status : BatteryStatus::Unknown;
}
}  // namespace SystemInfo

}  // namespace engine
