/*
 * Runs VxGameManager against recorded notifications and scripted platform services, covering
 * notification set-up, push messages, the launch event, store links, the review flow, volumes and
 * shutdown. Create builds the app object, and RunInitNotification takes the set-up to the point
 * where messages are received. Messages arrive on the messaging service's own thread and take
 * effect on the main thread in a later frame, so the tests first wait for the service to be idle
 * and then run frames. Service scripts, hooks and stored preferences are shared state, set before
 * the step that reads them.
 */
#include <thread>

#include "RecordingNotifications.h"
#include "StartupFixture.h"
#include "platform/PushMessaging.h"

namespace startup_test {
namespace {

class AppServicesTest : public StartupTest {
 protected:
  // PushMessaging and StoreReview keep their scripts in static state, so each test starts by
  // resetting them. The hook makes the manager find the recording component on its own object in
  // place of a real notifications service.
  AppServicesTest() {
    platform::PushMessaging::Reset();
    platform::StoreReview::script() = {};
    StandardModule::Hooks().notificationsManagerOf =
        [](engine::GameObject* go) -> standardmodules::Notifications::NotificationsService* {
      return go->GetComponent<RecordingNotifications>();
    };
  }
  ~AppServicesTest() override { platform::PushMessaging::Reset(); }

  // The dispatcher and the notifications are added before the manager, so both are already on the
  // object when it looks for them. The caller gets a manager whose set-up coroutine hasn't been
  // started by this helper.
  VxGameManager* Create() {
    auto* app = engine::GameObject::Create("__app");
    app->AddComponent<standardmodules::Utils::MainThreadDispatcher>();
    notifications = app->AddComponent<RecordingNotifications>();
    return app->AddComponent<VxGameManager>();
  }

  // Runs the notification set-up to its end (0.5 s, then the token).
  void RunInitNotification(VxGameManager* m) {
    // The flag must be true by the time the coroutine checks it, after its half second. WaitIdle
    // then lets the service thread finish its work, and the two frames let the main thread take
    // the token.
    StandardModule::FirebaseInitializer::initialized = true;
    m->RunCoroutine(m->InitNotification());
    Seconds(0.6f);
    platform::PushMessaging::WaitIdle();
    Frames(2);
  }

  // Set by Create and owned by the app object, so it can't be used once that object is destroyed.
  RecordingNotifications* notifications = nullptr;
};

TEST_F(AppServicesTest, NotificationSetUpInitialisesRegistersTheChannelsInOrderAndTakesTheToken) {
  platform::PushMessaging::script().token = "tok-1";
  VxGameManager* m = Create();
  Frames(1);
  m->RunCoroutine(m->InitNotification());
  // At 0.4 s the coroutine is still waiting. Setting the flag only now shows that it is read at
  // the end of the wait and not at the start; the next 0.2 s pass the 0.5 s mark.
  Seconds(0.4f);
  EXPECT_TRUE(notifications->calls.empty()) << "after half a second";
  StandardModule::FirebaseInitializer::initialized = true;
  Seconds(0.2f);
  // Two registrations make four channels: the first call brings three together, the second the
  // reminder alone.
  const std::vector<std::string> expected{"Initialize", "RegisterChannel id,Energy,Event",
                                          "RegisterChannel Reminder Notification"};
  EXPECT_EQ(notifications->calls, expected);
  ASSERT_EQ(notifications->channels.size(), 4u);
  EXPECT_EQ(notifications->channels[0].Name, "Car Games Tips");
  EXPECT_EQ(notifications->channels[1].Description, "Gas refilled");
  EXPECT_EQ(notifications->channels[2].Description, "Event read to be played");
  EXPECT_EQ(notifications->channels[3].Name, "Reminder Notification");
  for (auto& c : notifications->channels) {
    EXPECT_TRUE(c.ShowsBadge && c.Vibrates && !c.ShowLights && !c.HighPriority) << c.Id;
    EXPECT_EQ(c.Style, standardmodules::Notifications::GameNotificationChannel::NotificationStyle::Popup);
  }
  EXPECT_TRUE(log.Contains("Notifications adding callback for getting the fcm token"));
  platform::PushMessaging::WaitIdle();
  Frames(2);
  EXPECT_EQ(m->fcmToken.Get(), "tok-1");
  EXPECT_FALSE(log.Contains("tok-1")) << "the token is never logged";
}

TEST_F(AppServicesTest, NotificationSetUpStopsWithoutTheServiceOrTheCheckOrPermission) {
  struct Case {
    const char* name;
    bool service, checked, enabled;
    const char* warning;
  };
  // Each case breaks one condition and leaves the others true. The two values in the warning show
  // which one stopped the set-up: (False) and (True) for the unfinished check, the reverse when
  // notifications are off.
  const Case cases[] = {
      {"no service", false, true, true, "NotificationsManager is null"},
      {"check not finished", true, false, true,
       "Not initing notifications because either Initialized is false: (False) or "
       "VxGameManager.Instance.notificationsManager.AreNotificationsEnabled()) is false: (True)"},
      {"notifications off", true, true, false,
       "Not initing notifications because either Initialized is false: (True) or "
       "VxGameManager.Instance.notificationsManager.AreNotificationsEnabled()) is false: (False)"},
  };
  for (const Case& c : cases) {
    log.Clear();
    VxGameManager* m = Create();
    // Clears only the manager's pointer; the component stays on the object, so the next line can
    // still write to it.
    if (!c.service) m->notificationsManager = nullptr;
    notifications->enabled = c.enabled;
    StandardModule::FirebaseInitializer::initialized = c.checked;
    m->RunCoroutine(m->InitNotification());
    Seconds(0.6f);
    EXPECT_TRUE(log.Contains(c.warning)) << c.name;
    EXPECT_FALSE(log.Contains("Notifications adding callback")) << c.name;
    // Destroyed at once, so the next case's manager is the only one alive.
    engine::Object::DestroyImmediate(m->gameObject());
  }
}

TEST_F(AppServicesTest, AFailedTokenRequestIsLoggedAndLeavesTheToken) {
  // Scripts the two ways a token can arrive: the explicit request fails, while the token event
  // still delivers a value.
  platform::PushMessaging::script().tokenError = "no network";
  platform::PushMessaging::script().token = "from-event";
  VxGameManager* m = Create();
  RunInitNotification(m);
  EXPECT_TRUE(log.Contains("Notifications failed to get the fcm token: no network"));
  EXPECT_EQ(m->fcmToken.Get(), "from-event") << "the token event still stores it";
}

// One message and its expected effects. The data is a list of pairs and not a map, because the
// order of the pairs decides what is applied before a bad value stops the handling.
struct PushCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> data;
  int grant;
  // Checked against both showAds and the stored noads preference, which must agree.
  bool adsOff;
  bool errorLogged;
};

class PushMessageTest : public AppServicesTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushMessageTest, IsHandledOnTheMainThread) {
  const PushCase& c = GetParam();
  VxGameManager* m = Create();
  RunInitNotification(m);
  std::thread::id serviceThread;
  // A second handler on the same service records the thread that raises the message. WaitIdle
  // comes before serviceThread is read, so the handler has already written it.
  int other = platform::PushMessaging::AddMessageReceived(
      [&](const void*, const platform::MessageReceivedEventArgs&) { serviceThread = std::this_thread::get_id(); });
  platform::PushMessaging::Deliver({"sender", c.data, platform::PushNotificationPart{"Hi", "there"}});
  platform::PushMessaging::WaitIdle();
  platform::PushMessaging::RemoveHandler(other);
  EXPECT_NE(serviceThread, std::this_thread::get_id()) << "raised on the service's own thread";
  // No frame has run since the delivery, so the handling may be queued but must not have been
  // applied.
  EXPECT_TRUE(m->showAds) << "nothing changes before the main thread runs it";
  Frames(1);
  EXPECT_EQ(m->pushNotifGrant, c.grant) << c.name;
  EXPECT_EQ(!m->showAds, c.adsOff) << c.name;
  EXPECT_EQ(engine::PlayerPrefs::GetString("noads") == "true", c.adsOff) << c.name;
  EXPECT_EQ(log.Contains("Failed to handle the push message: "), c.errorLogged) << c.name;
  EXPECT_TRUE(log.Contains("Received Firebase messaging notification, we're back on main thread to avoid crashes"));
}

// The first case applies both pairs. In the second, abc fails to parse and the noads pair after it
// is never reached, so ads stay on and the error is logged. 3000000000 is above the 32-bit maximum
// of 2147483647 and ends the same way. Zero and -3 parse without an error but grant nothing, while
// " +7 " grants 7, so blanks and a sign are accepted.
INSTANTIATE_TEST_SUITE_P(
    Messages, PushMessageTest,
    ::testing::Values(PushCase{"coins and no ads", {{"noads", "true"}, {"coins", "25"}}, 25, true, false},
                      PushCase{"a bad coins value stops the message", {{"coins", "abc"}, {"noads", "true"}}, 0, false,
                               true},
                      PushCase{"coins out of range", {{"coins", "3000000000"}, {"noads", "true"}}, 0, false, true},
                      PushCase{"zero coins", {{"coins", "0"}}, 0, false, false},
                      PushCase{"negative coins", {{"coins", "-3"}}, 0, false, false},
                      PushCase{"signed and blank", {{"coins", " +7 "}}, 7, false, false},
                      PushCase{"no ads is compared exactly", {{"noads", "TRUE"}}, 0, false, false},
                      PushCase{"no data", {}, 0, false, false}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(AppServicesTest, TheMessageLineShowsTheSenderThePairsAndTheNotificationPart) {
  VxGameManager* m = Create();
  RunInitNotification(m);
  // The pairs are printed in message order, joined by commas, and followed by the notification's
  // title and body.
  platform::PushMessaging::Deliver({"sender", {{"a", "1"}, {"b", "2"}}, platform::PushNotificationPart{"Hi", "there"}});
  platform::PushMessaging::WaitIdle();
  Frames(1);
  EXPECT_TRUE(log.Contains("Received Firebase message: PushMessaging - [a, 1],[b, 2] - Hi: there"));
}

TEST_F(AppServicesTest, ADestroyedManagerHearsNoMoreMessages) {
  VxGameManager* m = Create();
  RunInitNotification(m);
  // Destroy takes effect during the next frame, so that frame must run before the message is
  // delivered.
  engine::Object::Destroy(m->gameObject());
  Frames(1);
  EXPECT_TRUE(log.Contains("Destroying VxGameManager"));
  platform::PushMessaging::Deliver({"sender", {{"noads", "true"}}, std::nullopt});
  platform::PushMessaging::WaitIdle();
  Frames(1);
  // A handled message with noads set to true would have stored this key, as the push cases show,
  // so its absence proves that the manager no longer reacts.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("noads"));
}

TEST_F(AppServicesTest, TheLaunchEventGoesOutOncePerInstanceId) {
  std::vector<std::string> sent;
  StandardModule::Hooks().sendAnalyticsEvent = [&](const std::string& name, const std::string& counter,
                                                   const std::string& type) {
    sent.push_back(name + "/" + counter + "/" + type);
  };
  // Of the four calls, the first has no id and sends nothing, the second sends id-1, the third
  // repeats id-1 and is dropped, and the fourth sends because the id changed. The last id sent is
  // kept in the preferences.
  VxGameManager* m = Create();
  m->SendAchievementEvent();
  m->firebaseID = "id-1";
  m->SendAchievementEvent();
  m->SendAchievementEvent();
  m->firebaseID = "id-2";
  m->SendAchievementEvent();
  const std::vector<std::string> expected{"Achievement/app_launch/id-1", "Achievement/app_launch/id-2"};
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(engine::PlayerPrefs::GetString("firebaseId"), "id-2");
}

TEST_F(AppServicesTest, StoreNamesAndLinksFollowTheInstaller) {
  struct Case {
    const char* installer;
    const char* store;
    const char* ratingPrefix;
  };
  // Stores differ in link scheme and parameter name, but each link here ends with the package
  // identifier. The last two rows, an empty and an unknown installer, fall back to Google Play.
  const Case cases[] = {
      {"com.android.vending", "Google Play", "market://details?id="},
      {"com.amazon.venezia", "Amazon Appstore", "amzn://apps/android?p="},
      {"com.sec.android.app.samsungapps", "Samsung Galaxy Apps", "samsungapps://ProductDetail/"},
      {"com.asus.appmarket", "Asus", "asusappstore://details?id="},
      {"com.microsoft.windowsstore", "Windows Store", "ms-windows-store://pdp/?ProductId="},
      {"com.nvidia.nvgamestore", "Nvidia", "nvidiashield://details?id="},
      {"com.oppo.market", "Oppo", "oppomarket://details?id="},
      {"com.lenovo.leos.appstore", "Lenovo", "lenovoappstore://details?id="},
      {"com.huawei.appmarket", "Huawei", "appmarket://details?id="},
      {"com.xiaomi.market", "Xiaomi", "miui://details?id="},
      {"com.zing.zalo", "Zalo", "zalo://store/apps/details?id="},
      {"", "Google Play", "market://details?id="},
      {"org.example.sideload", "Google Play", "market://details?id="},
  };
  VxGameManager* m = Create();
  const std::string package = engine::Application::identifier();
  for (const Case& c : cases) {
    engine::Application::Facts().installerName = c.installer;
    EXPECT_EQ(m->GetStoreName(), c.store) << c.installer;
    EXPECT_EQ(m->GetGameRatingLink(), c.ratingPrefix + package) << c.installer;
    EXPECT_EQ(m->GetUpdateGameLink(), c.ratingPrefix + package) << c.installer;
  }
  engine::Application::Facts().installerName = "com.apple.appstore";
  // Apple links are built from this id: the rating link uses it alone, the update link puts the
  // package identifier before it.
  m->AppleId = "123";
  EXPECT_EQ(m->GetStoreName(), "Apple App Store");
  EXPECT_EQ(m->GetGameRatingLink(), "itms-apps://itunes.apple.com/app/id123?action=write-review");
  EXPECT_EQ(m->GetUpdateGameLink(), "itms-apps://itunes.apple.com/app/" + package + "/id123");
}

TEST_F(AppServicesTest, TheGamesOwnLinkWinsWhenItDiffersWithAnErrorLine) {
  engine::Application::Facts().installerName = "com.huawei.appmarket";
  VxGameManager* m = Create();
  const std::string computed = "appmarket://details?id=" + engine::Application::identifier();
  // The rating link differs from the computed one, so it is returned along with an error line. The
  // update link equals the computed one and must come back silently.
  m->gameRatingLink = "market://details?id=x";
  m->updateGameLink = computed;
  EXPECT_EQ(m->GetGameRatingLink(), "market://details?id=x");
  EXPECT_TRUE(log.Contains("New GetGameRatingLink() got " + computed +
                           " which is different than hardcoded market://details?id=x. Returning hardcoded "
                           "market://details?id=x instead."));
  // Removes the rating link's error, so the final count covers only the equal and the empty update
  // link.
  log.Clear();
  EXPECT_EQ(m->GetUpdateGameLink(), computed);
  // An empty link counts as not set, so the computed one is returned without an error.
  m->updateGameLink.clear();
  EXPECT_EQ(m->GetUpdateGameLink(), computed);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(AppServicesTest, TheReviewFlowLaunchesOncePerTicket) {
  struct Case {
    const char* name;
    std::string requestError;
    int launches;
  };
  // A failed request yields no ticket and so no launch. The ask-later hook runs once for the popup
  // and once more for a launch: 2 calls with a ticket, 1 without.
  for (const Case& c : {Case{"ticket", "", 1}, Case{"request failed", "store unavailable", 0}}) {
    platform::StoreReview::script().requestError = c.requestError;
    int askedLater = 0;
    StandardModule::Hooks().rateAskLater = [&] { ++askedLater; };
    VxGameManager* m = Create();
    Frames(1);
    m->ShowRatePopup(nullptr);
    // The request and the launch are spread over several frames, so enough must run for both to
    // finish.
    Frames(6);
    EXPECT_EQ(m->_reviewManager->requestCount(), 1) << c.name;
    EXPECT_EQ(m->_reviewManager->launchCount(), c.launches) << c.name;
    EXPECT_EQ(askedLater, 1 + c.launches) << c.name;
    // The ticket must be gone whether it was used or never arrived, so that it can't be launched a
    // second time.
    EXPECT_EQ(m->_playReviewInfo, nullptr) << c.name;
    engine::Object::DestroyImmediate(m->gameObject());
  }
}

TEST_F(AppServicesTest, VolumesAreStoredPreferencesThatDefaultToOne) {
  VxGameManager* m = Create();
  // Nothing is stored yet, so both getters must give the default of 1 and not 0.
  EXPECT_FLOAT_EQ(m->SfxVolume(), 1);
  EXPECT_FLOAT_EQ(m->MusicVolume(), 1);
  m->SetSfxVolume(0.25f);
  // A stored 0 is a real setting, and must not be mistaken for a missing value and turned back
  // into 1.
  m->SetMusicVolume(0);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SfxVolume"), 0.25f);
  EXPECT_FLOAT_EQ(m->MusicVolume(), 0);
}

TEST_F(AppServicesTest, AnActionInOneTickRunsOnTheNextFrameOnce) {
  VxGameManager* m = Create();
  int runs = 0;
  m->RunActionIn1Tick([&] { ++runs; });
  EXPECT_EQ(runs, 0);
  // One frame would be enough to run the action; the other two would expose a repeat.
  Frames(3);
  EXPECT_EQ(runs, 1);
}

TEST_F(AppServicesTest, DestroyingTheManagerDisposesTheNotifications) {
  VxGameManager* m = Create();
  // Destroys only the component and not its object, so the notifications can still be read
  // afterwards.
  engine::Object::Destroy(m);
  Frames(1);
  EXPECT_EQ(notifications->calls, std::vector<std::string>{"Dispose"});
  EXPECT_TRUE(log.Contains("Destroying StandardModule.VxGameManager") || log.Contains("Destroying VxGameManager"));
}

}  // namespace
}  // namespace startup_test
