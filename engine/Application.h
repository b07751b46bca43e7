#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsEditor, OSXEditor, LinuxEditor };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

// Languages by their English names, as the system's language code expects.
enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
  Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
  Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
  Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown
};
const char* SystemLanguageName(SystemLanguage l);
SystemLanguage SystemLanguageFromName(const std::string& name);  // Unknown when not a language name
// From a POSIX locale such as "pt_BR.UTF-8".
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

// Facts about the application and the device. Every one is settable, so
// tests can stand in for any phone; the defaults describe this Linux box.
struct AppFacts {
  std::string persistentDataPath;
  std::string temporaryCachePath;
  std::string assetsPath;
  std::string version = "1.0.0";
  std::string productName = "Doredazi";
  std::string identifier = "com.kelvara.doredazi";
  std::string installerName = "com.android.vending";
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string operatingSystem;
  bool isDebugBuild = false;
  bool isEditor = false;
  bool isBatchMode = false;
  SystemLanguage systemLanguage = SystemLanguage::English;
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int targetFrameRate = -1;

  int screenWidth = 540;
  int screenHeight = 960;
  float dpi = 160;
  Rect safeArea{0, 0, 540, 960};
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int sleepTimeout = -2;  // SleepTimeout::SystemSetting

  std::string deviceModel = "Linux PC";
  std::string deviceName = "desktop";
  std::string deviceUniqueIdentifier = "0";
  int systemMemorySize = 4096;  // MB
  int processorCount = 4;
  // The battery, where no power-supply folder is set: -1 is unknown.
  float batteryLevel = -1;
  BatteryStatus batteryStatus = BatteryStatus::Unknown;
  // The system's power-supply information, read on each question (Linux:
  // "/sys/class/power_supply"); a system without a battery there reports it
  // unknown.
  std::string powerSupplyPath;
  bool graphicsAvailable = false;

  // A desktop front end sets this so https addresses open in the browser
  // and shared files are shown in the file manager.
  bool openUrlsOnDesktop = false;

  // Filled by the engine.
  std::vector<std::string> openedUrls;
  bool quitRequested = false;
  int exitCode = 0;
};

// Linux defaults: data folder from --data-dir / DOREDAZI_DATA_DIR / XDG.
AppFacts DefaultAppFacts();

namespace Application {
AppFacts& Facts();
const std::string& productName();
const std::string& identifier();
const std::string& installerName();
const std::string& persistentDataPath();
const std::string& temporaryCachePath();
const std::string& assetsPath();
const std::string& version();
RuntimePlatform platform();
bool isMobilePlatform();
bool isEditor();
bool isBatchMode();
bool isDebugBuild();
SystemLanguage systemLanguage();
NetworkReachability internetReachability();
int targetFrameRate();
void setTargetFrameRate(int fps);
// Recorded; an https address may be handed to the desktop's opener.
void OpenURL(const std::string& url);
// Hands a file, folder or address to the desktop's opener (xdg-open) as one
// argument, without a shell; the caller vouches for it.
void OpenOnDesktop(const std::string& target);
void Quit(int exitCode = 0);
}  // namespace Application

namespace Screen {
int width();
int height();
float dpi();
Rect safeArea();
ScreenOrientation orientation();
int sleepTimeout();  // seconds, or a SleepTimeout value
void setSleepTimeout(int value);
}  // namespace Screen

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

namespace SystemInfo {
const std::string& operatingSystem();
const std::string& deviceModel();
const std::string& deviceName();
const std::string& deviceUniqueIdentifier();
int systemMemorySize();  // MB
int processorCount();
float batteryLevel();  // -1: unknown
BatteryStatus batteryStatus();
}  // namespace SystemInfo

}  // namespace engine
