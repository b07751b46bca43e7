/*
 * Checks the judgements made about a device: exclusion, model, tablet or phone, fonts,
 * orientation, safe area and frame rate. The inputs come from two places, the engine's
 * Application::Facts() for model, memory and screen, and DeviceAnswers for what the platform
 * bridge would report. A test sets these first and then calls the code or lets frames pass. The
 * answers are static and are reset on both sides of each test. The frame rate tests extend the
 * same fixture and move time in windows of 60 frames.
 */
#include <cmath>

#include "core/device/AndroidScreenOrientationHandler.h"
#include "core/device/DeviceInfo.h"
#include "core/device/DeviceTypeChecker.h"
#include "core/device/FitToSafeArea.h"
#include "core/FrameRateController.h"
#include "core/device/IOSDeviceInfo.h"
#include "core/device/SystemFontChecker.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "platform/DeviceBridge.h"
#include "platform/SettingsFile.h"
#include "testkit/EngineFixture.h"

namespace {

using platform::DeviceAnswers;
using platform::SettingsSection;
using StandardModule::DeviceExclusionInfo;
using StandardModules::DeviceInfo::DeviceInfo;
using StandardModules::DeviceInfo::DeviceType;
using StandardModules::DeviceInfo::IOSDeviceInfo;
using StandardModules::Scripts::FrameRateController;

class DeviceFactsTest : public testkit::EngineTest {
 protected:
  DeviceFactsTest() { SettingsSection<DeviceAnswers>::Reset(); }
  ~DeviceFactsTest() override { SettingsSection<DeviceAnswers>::Reset(); }
  // Tests hand over the whole record again after each edit, before the next question is asked.
  void Answer(const DeviceAnswers& a) { SettingsSection<DeviceAnswers>::Override(a); }
};

// Blanks and dashes vanish inside the name as well as at its ends, and capitals are folded, so
// "Test Name" and "- test - name -" meet in "testname".
TEST_F(DeviceFactsTest, NamesAreNormalisedWithoutBlanksAndDashes) {
  for (const char* name : {"test name", "test name ", " test name ", "       test name ", "test-name",
                           "-------test-name-", "test - name", "- test - name -", "Test Name"})
    EXPECT_EQ(DeviceInfo::NormalizeName(name), "testname") << '"' << name << '"';
}

TEST_F(DeviceFactsTest, ExclusionByNameMemoryAndSdk) {
  struct Case {
    const char* name;
    std::vector<std::string> list;
    int memoryThreshold, minimumSdk;
    const char* device;
    int memory, sdk;
    bool excluded;
  };
  // Each case lets one reason decide. Memory 99 under a threshold of 100 excludes, but 0 stands
  // for an unknown amount and excludes nobody, although it is lower still; an SDK level of 0 is
  // treated alike. A device called "n/a" cannot be matched by the list, yet its memory of 50 under
  // 100 still excludes it.
  const Case cases[] = {
      {"listed", {"test", "test2"}, 0, 0, "test", 100, 30, true},
      {"listed second", {"test", "test2"}, 0, 0, "test2", 100, 30, true},
      {"not listed", {"test", "test2"}, 0, 0, "test3", 100, 30, false},
      {"listed with blanks", {"test name", "test name 2"}, 0, 0, "test name 2", 100, 30, true},
      {"listed, other spelling", {"test name"}, 0, 0, "Test-Name", 100, 30, true},
      {"memory below", {}, 100, 0, "x", 99, 30, true},
      {"memory above", {}, 100, 0, "x", 101, 30, false},
      {"memory unknown", {}, 100, 0, "x", 0, 30, false},
      {"sdk below", {}, 0, 10, "x", 100, 9, true},
      {"sdk above", {}, 0, 10, "x", 100, 11, false},
      {"sdk unknown", {}, 0, 10, "x", 100, 0, false},
      {"n/a skips only the name", {"n/a"}, 100, 0, "n/a", 50, 30, true},
      {"n/a is never matched by name", {"n/a"}, 0, 0, "n/a", 50, 30, false},
  };
  for (const Case& c : cases) {
    DeviceExclusionInfo settings{c.memoryThreshold, c.minimumSdk, c.list};
    EXPECT_EQ(DeviceInfo::IsExcluded(&settings, c.device, c.memory, c.sdk), c.excluded) << c.name;
  }
  EXPECT_FALSE(DeviceInfo::IsExcluded(nullptr, "test", 1, 1)) << "no settings";
}

TEST_F(DeviceFactsTest, TheRunningDeviceIsJudgedWithTheBridgesSdkLevel) {
  DeviceAnswers a;
  a.sdkInt = 21;
  Answer(a);
  engine::Application::Facts().deviceModel = "Pixel 3";
  engine::Application::Facts().systemMemorySize = 3000;
  // The name list is empty and the memory threshold is -1, so only the SDK level can decide: the
  // bridge's 21 is below 23.
  auto settings = std::make_shared<DeviceExclusionInfo>(DeviceExclusionInfo{-1, 23, {}});
  EXPECT_TRUE(DeviceInfo::IsCurrentDeviceExcluded(settings));
  EXPECT_TRUE(log.Contains("Is our device [model:Pixel 3, ram:3000, sdk:21] excluded? True"));
  a.reachable = false;
  Answer(a);
  EXPECT_THROW(DeviceInfo::GetSDKVersion(), platform::BridgeError) << "a bridge failure reaches the caller";
}

TEST_F(DeviceFactsTest, AppleModelTextsAreTakenApart) {
  struct Case {
    const char* text;
    const char* name;
    int model, subModel;
    DeviceType type;
  };
  // The prefix is case-sensitive, so "IPhone1,1" is unknown and gets NONE, -1 and -1. Without a
  // comma the second number is 0, and text after the numbers is ignored. A first number too large
  // for an int becomes 0 while the second is still read, as in "iPhone99999999999,1".
  const Case cases[] = {
      {"iPhone12,8", "iPhone", 12, 8, DeviceType::Phone},   {"iPad8,1", "iPad", 8, 1, DeviceType::Tablet},
      {"iPhone8,4", "iPhone", 8, 4, DeviceType::Phone},     {"iPod9", "iPod", 9, 0, DeviceType::Phone},
      {"iPhone14,6 (x)", "iPhone", 14, 6, DeviceType::Phone}, {"x86", "NONE", -1, -1, DeviceType::Other},
      {"IPhone1,1", "NONE", -1, -1, DeviceType::Other},     {"", "NONE", -1, -1, DeviceType::Other},
      {"iPhone99999999999,1", "iPhone", 0, 1, DeviceType::Phone},
  };
  for (const Case& c : cases) {
    IOSDeviceInfo info = IOSDeviceInfo::ParseInfo(c.text);
    EXPECT_EQ(info.modelName, c.name) << c.text;
    EXPECT_EQ(info.model, c.model) << c.text;
    EXPECT_EQ(info.subModel, c.subModel) << c.text;
    EXPECT_EQ(info.type, c.type) << c.text;
  }
  EXPECT_EQ(IOSDeviceInfo::ParseInfo("iPad8,1").ToString(), "[iPad m:8 sm:1 t:Tablet]");
  // Written while the loop parsed its first case, so parsing also reports what it found.
  EXPECT_TRUE(log.Contains("Detected iOS Model: [iPhone m:12 sm:8 t:Phone]"));
  EXPECT_FALSE(IOSDeviceInfo::IsIphoneXAndAbove());
}

TEST_F(DeviceFactsTest, TabletsBySizeAndShape) {
  struct Case {
    int w, h;
    float dpi;
    bool tablet;
  };
  // Both size and shape count. 1600x2560 at 320 dpi has a diagonal of about 3019 pixels or 9.4
  // inches and a side ratio of 1.6: a tablet, whichever way it is turned. 1440x3200 at 200 dpi
  // measures about 17.5 inches, but its ratio of 2.2 keeps it a phone.
  for (const Case& c : {Case{1080, 2340, 400, false}, Case{1600, 2560, 320, true}, Case{2560, 1600, 320, true},
                        Case{1440, 3200, 200, false}}) {
    EXPECT_EQ(DeviceInfo::IsTablet(c.w, c.h, c.dpi), c.tablet) << c.w << "x" << c.h << "@" << c.dpi;
    // The same numbers go in as engine facts, since GetDeviceType takes no arguments and has to
    // reach the same verdict.
    engine::Application::Facts().screenWidth = c.w;
    engine::Application::Facts().screenHeight = c.h;
    engine::Application::Facts().dpi = c.dpi;
    EXPECT_EQ(DeviceInfo::GetDeviceType(), c.tablet ? DeviceType::Tablet : DeviceType::Phone);
  }
  // The dpi is still 200 from the loop's last case, so 1080x2340 comes to about 12.9 inches here
  // and is nevertheless expected to be a phone.
  engine::Application::Facts().screenWidth = 1600;
  engine::Application::Facts().screenHeight = 2560;
  EXPECT_EQ(DeviceTypeChecker::GetDeviceType(), DeviceTypeChecker::ENUM_Device_Type::Tablet);
  engine::Application::Facts().screenWidth = 1080;
  engine::Application::Facts().screenHeight = 2340;
  EXPECT_EQ(DeviceTypeChecker::GetDeviceType(), DeviceTypeChecker::ENUM_Device_Type::Phone);
}

TEST_F(DeviceFactsTest, FontFactsComeThroughTheBridge) {
  struct Case {
    float scale;
    SystemFontSize size;
  };
  // The cases sit close to the limits: 0.9 is already Medium, 1.3 is still Large and 1.31 is
  // ExtraLarge.
  for (const Case& c : {Case{0.85f, SystemFontSize::Small}, Case{0.9f, SystemFontSize::Medium},
                        Case{1.15f, SystemFontSize::Medium}, Case{1.2f, SystemFontSize::Large},
                        Case{1.3f, SystemFontSize::Large}, Case{1.31f, SystemFontSize::ExtraLarge}}) {
    DeviceAnswers a;
    a.fontScale = c.scale;
    Answer(a);
    EXPECT_EQ(SystemFontChecker::GetSystemFontSize(), c.size) << c.scale;
  }
  DeviceAnswers bold;
  // Bold begins above 500, so 501 counts and 500 does not.
  bold.fontWeightAdjustment = 501;
  Answer(bold);
  EXPECT_TRUE(SystemFontChecker::IsSystemFontBold());
  bold.fontWeightAdjustment = 500;
  Answer(bold);
  EXPECT_FALSE(SystemFontChecker::IsSystemFontBold());
  // Unlike the SDK level, which lets the bridge's exception through, this question answers false
  // and logs the failure.
  bold.reachable = false;
  Answer(bold);
  EXPECT_FALSE(SystemFontChecker::IsSystemFontBold());
  EXPECT_TRUE(log.Contains("IsAndroidFontBold e : "));
  EXPECT_EQ(SystemFontChecker::GetIosFontSize(), 17);
}

// The brand is found in capitals too, and both outcomes leave a log line with the model.
TEST_F(DeviceFactsTest, SamsungIsFoundInTheModelText) {
  engine::Application::Facts().deviceModel = "SAMSUNG SM-G991B";
  EXPECT_TRUE(AndroidDeviceInfo::IsSamsung());
  EXPECT_TRUE(log.Contains("Detected Samsung Device: SAMSUNG SM-G991B"));
  engine::Application::Facts().deviceModel = "Pixel 7";
  EXPECT_FALSE(AndroidDeviceInfo::IsSamsung());
  EXPECT_TRUE(log.Contains("Detected Device: Pixel 7"));
}

TEST_F(DeviceFactsTest, TheOrientationFollowsTheAutoRotateSwitchOnFocus) {
  DeviceAnswers a;
  a.accelerometerRotation = 1;
  // The answer must be in place before the component is added, because the first expectations hold
  // without a frame having run.
  Answer(a);
  auto* go = engine::GameObject::Create("Orientation");
  auto* handler = go->AddComponent<standardmodules::Utils::AndroidScreenOrientationHandler>();
  int changes = 0;
  // Attached after the component has read the switch for the first time, so the count covers only
  // later changes.
  handler->AndroidScreenOrientationChange = [&] { ++changes; };
  EXPECT_TRUE(handler->isAutoRotationOn());
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::AutoRotation);
  a.accelerometerRotation = 0;
  Answer(a);
  // Neither a passing frame nor the loss of focus makes the handler ask again; the new answer
  // shows only after focus returns.
  Frames(1);
  eng->SendApplicationFocus(false);
  EXPECT_TRUE(handler->isAutoRotationOn()) << "read again only on gaining focus";
  eng->SendApplicationFocus(true);
  EXPECT_FALSE(handler->isAutoRotationOn());
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
  EXPECT_EQ(changes, 1);

  auto* second = engine::GameObject::Create("Second")->AddComponent<standardmodules::Utils::AndroidScreenOrientationHandler>();
  // The second component is destroyed within the frame, which would leave a raw pointer dangling;
  // the Ref turns false instead.
  engine::Ref<standardmodules::Utils::AndroidScreenOrientationHandler> secondRef(second);
  Frames(1);
  EXPECT_FALSE(secondRef) << "a second follower removes itself";
  EXPECT_EQ(standardmodules::Utils::AndroidScreenOrientationHandler::instance.get(), handler);
}

TEST_F(DeviceFactsTest, TheSafeAreaSetsThePanelsAnchors) {
  engine::Application::Facts().screenWidth = 1000;
  engine::Application::Facts().screenHeight = 2000;
  engine::Application::Facts().safeArea = {0, 100, 1000, 1800};
  auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Panel");
  auto* fit = go->AddComponent<FitToSafeArea>();
  Frames(1);
  // The test does not set gamePanel itself, and the lines below dereference it, so the test has to
  // stop here if it is empty.
  ASSERT_TRUE(fit->gamePanel);
  fit->FixIPhoneX();
  // Anchors are fractions of the screen: the area starts at 100 / 2000 = 0.05 and ends at (100 +
  // 1800) / 2000 = 0.95. The full width gives 1000 / 1000 = 1.
  EXPECT_FLOAT_EQ(fit->gamePanel->anchorMin().y, 0.05f);
  EXPECT_FLOAT_EQ(fit->gamePanel->anchorMax().y, 0.95f);
  EXPECT_FLOAT_EQ(fit->gamePanel->anchorMax().x, 1.0f);
  EXPECT_EQ(fit->LastSafeArea, (engine::Rect{0, 100, 1000, 1800}));
}

// Drives a FrameRateController with chosen frame times and counts how often it raises its
// threshold event.
class FrameRateTest : public DeviceFactsTest {
 protected:
  FrameRateController* Controller(bool allowAutoSave = true) {
    auto* c = engine::GameObject::Create("FrameRate")->AddComponent<FrameRateController>();
    c->allowAutoSave = allowAutoSave;
    // The event is static, so listeners are cleared before one is added. Otherwise a second call
    // in the same test would count each event twice, and listeners from earlier tests would still
    // point at destroyed fixtures.
    FrameRateController::onPowersaveThresholdReached.Clear();
    FrameRateController::onPowersaveThresholdReached.Add([this] { ++thresholdEvents; });
    return c;
  }
  // Whole windows of 60 frames at a frame rate.
  void Windows(int n, float fps) { Frames(60 * n, 1.0f / fps); }
  // The buffer fills every other place in its first window, which so reads
  // twice the rate; later windows are whole.
  void WarmUp() { Windows(1, 60); }
  int thresholdEvents = 0;
};

TEST_F(FrameRateTest, TheMeasuredRateIsNotANumberUntilTheFirstWindow) {
  EXPECT_TRUE(std::isnan(FrameRateController::CurrentFrameRate())) << "no controller";
  Controller();
  // 59 frames are one short of a window. The next one closes it with only 30 places filled: 30 /
  // 40 = 0.75 s for 60 frames reads as 80.
  Frames(59, 1.0f / 40);
  EXPECT_TRUE(std::isnan(FrameRateController::CurrentFrameRate()));
  Frames(1, 1.0f / 40);
  EXPECT_NEAR(FrameRateController::CurrentFrameRate(), 80, 0.5) << "the first window's half-filled buffer";
  Windows(2, 50);
  // Frames over the windows' mean frame times; each window also holds a
  // share of the one before it.
  EXPECT_GT(FrameRateController::CurrentFrameRate(), 50);
  EXPECT_LT(FrameRateController::CurrentFrameRate(), 80);
  Windows(60, 50);
  EXPECT_NEAR(FrameRateController::CurrentFrameRate(), 50, 0.1) << "once every stored window is whole";
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

TEST_F(FrameRateTest, FifteenSlowWindowsSwitchPowerSaveOnOnce) {
  FrameRateController* c = Controller();
  WarmUp();
  // The warm-up window reads far above the target and adds nothing, so these 14 windows stay one
  // below the limit and the next one reaches it.
  Windows(14, 40);
  EXPECT_FALSE(FrameRateController::PowerSavingEnabled());
  Windows(1, 40);
  EXPECT_TRUE(FrameRateController::PowerSavingEnabled());
  EXPECT_EQ(thresholdEvents, 1);
  Frames(1, 1.0f / 40);
  EXPECT_EQ(engine::Application::targetFrameRate(), c->powersaveFpsCap);
  // Thirty more slow windows are twice the limit, which would raise the event again if counting
  // started over.
  Windows(30, 20);
  EXPECT_EQ(thresholdEvents, 1) << "raised once";
  Windows(30, 60);
  EXPECT_TRUE(FrameRateController::PowerSavingEnabled()) << "for the life of the controller";
}

TEST_F(FrameRateTest, AQuietSpellClearsTheSlowCount) {
  FrameRateController* c = Controller();
  WarmUp();
  Windows(10, 40);
  EXPECT_EQ(c->timesBelowTargetFramerate, 10);
  // The first quick window still holds slow frames; then 25 s of frame time
  // without a slow window.
  Windows(27, 60);
  EXPECT_EQ(c->timesBelowTargetFramerate, 0);
  // Had the earlier ten been kept, these 14 would make 24 and pass the limit of 15; power saving
  // staying off shows the count began again at zero.
  Windows(14, 40);
  EXPECT_FALSE(FrameRateController::PowerSavingEnabled());
  Controller(false);  // a second controller disables itself
  EXPECT_EQ(FrameRateController::Instance.get(), c);
}

TEST_F(FrameRateTest, TemporaryAndSleepCapsWinAndAreNoSignOfSlowness) {
  FrameRateController* c = Controller();
  FrameRateController::SetTempPowersave(true, 20);
  // Twenty windows would be enough to reach the limit of 15, and 18 is even below the cap of 20,
  // yet none may count while the temporary cap holds.
  Windows(20, 18);
  EXPECT_EQ(engine::Application::targetFrameRate(), 20);
  EXPECT_EQ(c->timesBelowTargetFramerate, 0);
  FrameRateController::SetTempPowersave(false, 20);
  c->allowSleepMode = true;
  FrameRateController::TrackedAction(100);
  Frames(1);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  // Moves the last action five seconds into the past, so the sleep cap applies on the next frame
  // without simulating the wait.
  c->lastTrackedAction = engine::Time::time() - 5;
  Frames(1);
  EXPECT_EQ(engine::Application::targetFrameRate(), c->sleepFpsCap);
}

}  // namespace
