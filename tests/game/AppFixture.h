#pragma once
#include <string>
#include <vector>

#include "core/MainThreadDispatcher.h"
#include "core/VxGameManager.h"
#include "engagement/NotificationsManager.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "testkit/EngineFixture.h"

namespace app_test {

// The notification service as a test sees it: every request, in order.
class RecordedNotifications final : public standardmodules::Notifications::NotificationsManager {
 public:
  struct Scheduled {
    float seconds;
    std::string title, message, type, channel;
    bool showInForeground;
  };
  std::vector<Scheduled> scheduled;
  std::vector<std::string> cancelled;

  void ScheduleNotification(float seconds, const std::string& title, const std::string& message,
                            const std::string& notificationType, const std::string& channelID,
                            bool ShowInForeground) override {
    scheduled.push_back({seconds, title, message, notificationType, channelID, ShowInForeground});
  }
  void CancelNotification(const std::string& notificationType) override { cancelled.push_back(notificationType); }
};

// "__app" with the main-thread dispatcher, an application manager whose
// start-up never runs (it only holds its state) and, unless asked
// otherwise, a notification service.
struct AppObject {
  StandardModule::VxGameManager* manager = nullptr;
  RecordedNotifications* notifications = nullptr;

  static AppObject Make(bool withNotifications = true) {
    AppObject app;
    engine::Application::Facts().isDebugBuild = true;  // keeps the log on when the manager wakes
    auto* go = engine::GameObject::Create("__app");
    go->AddComponent<standardmodules::Utils::MainThreadDispatcher>();
    app.manager = go->AddComponent<StandardModule::VxGameManager>();
    app.manager->setEnabled(false);
    if (withNotifications) {
      app.notifications = go->AddComponent<RecordedNotifications>();
      app.manager->notificationsManager = app.notifications;
    }
    engine::DontDestroyOnLoad(go);
    return app;
  }
};

// A test on a device whose local clock is the fake clock (no offset), with
// room for "__app".
class LocalClockTest : public testkit::EngineTest {
 protected:
  LocalClockTest() {
    StandardModule::VxGameManager::ResetStaticState();
    clock->SetLocalOffsetTicks(0);
  }
  void SetClock(engine::DateTime local) { clock->SetUtcTicks(local.ticks); }

  AppObject app;
};

}  // namespace app_test
