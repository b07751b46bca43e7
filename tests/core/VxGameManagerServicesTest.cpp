/*
 * Tests what a VxGameManager sets up as it is created and what it leaves to its first frames.
 * Create builds a new "__app" object, and the tests then read the manager's fields or the engine's
 * global settings. What is checked without a Frames call has to be done at creation; the stored
 * volume and the review launch need frames to run. Tests that loop over cases destroy the object
 * at the end of each round, so the next Create does not meet the previous manager.
 */
#include "RecordingNotifications.h"
#include "StartupFixture.h"
#include "engine/AndroidBridge.h"
#include "engine/audio/AudioListener.h"

namespace startup_test {
namespace {

using Notifications = RecordingNotifications;

class ManagerServicesTest : public StartupTest {
 protected:
  ManagerServicesTest() {
    // Looks the service up on the object it is given, so a test can compare the manager's pointer
    // with that object's own component.
    StandardModule::Hooks().notificationsManagerOf =
        [](engine::GameObject* go) -> standardmodules::Notifications::NotificationsService* {
      return go->GetComponent<Notifications>();
    };
  }
  VxGameManager* Create() {
    // The notifications component goes on first: no frame runs before the pointer is checked, so
    // the hook has to find it while the manager is being added.
    auto* app = engine::GameObject::Create("__app");
    app->AddComponent<Notifications>();
    return app->AddComponent<VxGameManager>();
  }
};

TEST_F(ManagerServicesTest, NotificationServiceIsTheObjectsOwnExceptOnAndroidFiveOne) {
  struct Case {
    engine::RuntimePlatform platform;
    const char* os;
    bool kept;
  };
  const Case cases[] = {
      {engine::RuntimePlatform::Android, "Android OS 5.1.1 / API-22 (LMY47V)", false},
      {engine::RuntimePlatform::Android, "Android OS 9 / API-28 (PPR1)", true},
      {engine::RuntimePlatform::IPhonePlayer, "iOS 15.1", true},
      {engine::RuntimePlatform::LinuxPlayer, "Linux 5.15.1 Debian 12", true},
  };
  for (const Case& c : cases) {
    engine::Application::Facts().platform = c.platform;
    engine::Application::Facts().operatingSystem = c.os;
    VxGameManager* m = Create();
    EXPECT_EQ(m->notificationsManager.get() != nullptr, c.kept) << c.os;
    if (c.kept) {
      EXPECT_EQ(m->notificationsManager.get(), m->GetComponent<Notifications>()) << c.os;
    }
    EXPECT_NE(m->_reviewManager, nullptr) << "the review client is made with the manager";
    engine::Object::DestroyImmediate(m->gameObject());
  }
}

TEST_F(ManagerServicesTest, CreationSetsTheFrameRateTargetAndSwitchesTheBridgeLoggingOff) {
  // Both settings start at the opposite of the expected value, so a manager that leaves them alone
  // fails the test.
  engine::Application::setTargetFrameRate(-1);
  engine::AndroidBridge::setDebugLogging(true);
  Create();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_FALSE(engine::AndroidBridge::debugLogging());
}

TEST_F(ManagerServicesTest, SoundVolumeIsRestoredOnTheFirstFrame) {
  struct Case {
    bool stored;
    float volume;
  };
  // A stored 0 has to come back as 0 and not be taken for a missing key, which gives 1.
  for (const Case& c : {Case{true, 0.3f}, Case{true, 0}, Case{false, 1}}) {
    engine::PlayerPrefs::DeleteKey("SoundVolume");
    if (c.stored) engine::PlayerPrefs::SetFloat("SoundVolume", c.volume);
    engine::AudioListener::setVolume(0.77f);
    VxGameManager* m = Create();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.77f) << "not before the first frame";
    Frames(1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.volume);
    engine::Object::DestroyImmediate(m->gameObject());
  }
}

TEST_F(ManagerServicesTest, AReadyReviewTicketIsLaunchedOnce) {
  int askedLater = 0;
  StandardModule::Hooks().rateAskLater = [&] { ++askedLater; };
  VxGameManager* m = Create();
  Frames(1);
  EXPECT_EQ(m->_reviewManager->launchCount(), 0);
  // An empty ReviewInfo is enough: the pointer being set is what triggers the launch.
  m->_playReviewInfo = std::make_shared<platform::StoreReview::ReviewInfo>();
  Frames(1);
  EXPECT_EQ(m->_playReviewInfo, nullptr);
  // More frames would raise the count past 1 if the ticket were not cleared on launch.
  Frames(3);
  EXPECT_EQ(m->_reviewManager->launchCount(), 1);
  EXPECT_EQ(askedLater, 1);
}

}  // namespace
}  // namespace startup_test
