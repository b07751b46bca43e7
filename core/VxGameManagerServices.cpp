// The manager's services: notification set-up, push messages, the launch
// event, the review prompt, store links and volumes.
#include "core/FirebaseInitializer.h"
#include "core/FrameworkHooks.h"
#include "core/FullTypeName.h"
#include "core/MainThreadDispatcher.h"
#include "core/PushGrant.h"
#include "core/VxGameManager.h"
#include "core/VxTaskExtensions.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/resources/GameObjectTemplate.h"
#include "engine/resources/Resources.h"

namespace StandardModule {

using engine::Debug::Log;
using engine::Debug::LogError;
using engine::Debug::LogWarning;
using standardmodules::Notifications::GameNotificationChannel;
using standardmodules::Utils::MainThreadDispatcher;
using standardmodules::Utils::VxTaskExtensions;

namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

// A comma goes in front of each entry but the first, so data of a=1 and b=2 gives "[a, 1],[b, 2]"
// and an empty map gives an empty string.
std::string DataPairs(const platform::PushMessage& message) {
  std::string pairs;
  for (auto& [key, value] : message.Data) pairs += (pairs.empty() ? "[" : ",[") + key + ", " + value + "]";
  return pairs;
}

// A message may carry data alone, with no Notification; the log line then gets an empty part
// instead of a read through nothing.
std::string NotificationPart(const platform::PushMessage& message) {
  if (!message.Notification) return "";
  return message.Notification->Title + ": " + message.Notification->Body;
}

// The store that installed the application, by its installer package.
struct StoreEntry {
  // Compared whole and case-sensitively with the installer name in GetStoreName.
  const char* installer;
  // Both the result of GetStoreName and the key StoreLink searches by, so each name must stay
  // unique in the table.
  const char* store;
  const char* linkPrefix;  // null: the link is built otherwise
};
// Both lookups scan from the top and stop at the first match. A new store with a simple prefix
// needs just a row here; one with a null prefix falls through to the Apple links in StoreLink.
constexpr StoreEntry kStores[] = {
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
    {"com.apple.appstore", "Apple App Store", nullptr},
};

// For a store with a prefix the link is that prefix plus the package name, and reviewPage and
// appleId play no part: "Google Play" with com.example.game gives the market prefix followed by
// com.example.game for rating and updating alike.
std::string StoreLink(const std::string& store, bool reviewPage, const std::string& appleId) {
  const std::string package = engine::Application::identifier();
  for (const StoreEntry& e : kStores)
    if (store == e.store && e.linkPrefix) return e.linkPrefix + package;
  // Reached for the Apple row, whose prefix is null, and for a store name that is not in the
  // table. Here the two kinds of page differ, and appleId is needed for both.
  if (reviewPage) return "itms-apps://itunes.apple.com/app/id" + appleId + "?action=write-review";
  return "itms-apps://itunes.apple.com/app/" + package + "/id" + appleId;
}

// The built link, or the game's own one, which wins when they differ.
std::string PreferSetLink(const std::string& computed, const std::string& set, const std::string& what) {
  // An empty set link means none was configured. An equal one returns here too, so the error below
  // is logged just for a real difference.
  if (set.empty() || set == computed) return computed;
  LogError("New " + what + "() got " + computed + " which is different than hardcoded " + set + ". Returning hardcoded " +
           set + " instead.");
  return set;
}

// The action is taken by value because the coroutine outlives the call that started it. An empty
// function is accepted and skipped.
engine::Coroutine AfterOneFrame(std::function<void()> action) {
  co_await engine::NextFrame();
  if (action) action();
}

}  // namespace

// --- notifications and push messages ---

engine::Coroutine VxGameManager::InitNotification() {
  // The manager pointer is read after this wait, not before, so a change to notificationsManager
  // during the half second is seen.
  co_await engine::WaitForSeconds(0.5);
  auto* notifications = notificationsManager.get();
  if (!notifications) {
    LogWarning("NotificationsManager is null");
    co_return;
  }
  // Initialisation comes before the channels are registered. Both steps also come before the
  // checks below, so the channels exist even when push messages are not started.
  notifications->Initialize();
  RegisterAndroidNotificationChannel();
  RegisterMissYouNotification();
  // Both conditions are sampled once. If either is false the routine ends with no handlers added
  // and no token requested, and nothing here tries again.
  const bool checked = FirebaseInitializer::initialized;
  const bool enabled = notifications->AreNotificationsEnabled();
  if (!checked || !enabled) {
    LogWarning(std::string("Not initing notifications because either Initialized is false: (") + Bool(checked) +
               ") or VxGameManager.Instance.notificationsManager.AreNotificationsEnabled()) is false: (" +
               Bool(enabled) + ")");
    co_return;
  }
  Log("Notifications adding callback for getting the fcm token");
  // Handlers left from an earlier run are removed first; otherwise a second call would overwrite
  // their ids and each message would be handled twice.
  StopPushMessages();
  // The token request cannot be withdrawn the way a handler can, so its continuation goes through
  // this reference and gives up if the manager is gone.
  auto self = engine::Ref<VxGameManager>(this);
  // Handlers run on the push service's thread; removing them waits for a
  // running one, so the manager is never used after it is destroyed.
  pushTokenHandler_ = platform::PushMessaging::AddTokenReceived(
      [this](const void* sender, const platform::TokenReceivedEventArgs& e) { OnTokenReceived(sender, e); });
  // The returned id must be kept, since StopPushMessages can remove the handler only through it.
  pushMessageHandler_ = platform::PushMessaging::AddMessageReceived(
      [this](const void* sender, const platform::MessageReceivedEventArgs& e) { OnMessageReceived(sender, e); });
  VxTaskExtensions::ThenOnMain<engine::TaskOf<std::string>>(
      platform::PushMessaging::GetTokenAsync(), [self](std::shared_ptr<engine::TaskOf<std::string>> task) {
        auto* m = self.get();
        if (!m) return;
        try {
          // Result() is not touched for a failed or cancelled task. The reason stays "canceled"
          // unless the task holds an exception, which has to be rethrown before its text can be
          // read.
          if (task->IsCanceled() || task->IsFaulted()) {
            std::string reason = "canceled";
            if (auto error = task->Exception()) try {
                std::rethrow_exception(error);
              } catch (const std::exception& e) {
                reason = e.what();
              }
            LogError("Notifications failed to get the fcm token: " + reason);
            return;
          }
          // The token is stored before the callback runs, so the callback can read the new value
          // from fcmToken.
          m->fcmToken.Set(task->Result());
          m->VxOnTokenReceivedCallback();
        } catch (const std::exception& e) {
          // Also catches what storing the token or the callback throws, not just a failure of the
          // request.
          LogError(std::string("Notifications failed to get the fcm token: ") + e.what());
        }
      });
}

// An id of 0 means no handler. Both ids return to 0 at the end, so a repeated call, or one before
// any set-up, does nothing.
void VxGameManager::StopPushMessages() {
  if (pushTokenHandler_) platform::PushMessaging::RemoveHandler(pushTokenHandler_);
  if (pushMessageHandler_) platform::PushMessaging::RemoveHandler(pushMessageHandler_);
  pushTokenHandler_ = pushMessageHandler_ = 0;
}

// Runs on the push service's thread, while the continuation in InitNotification writes the same
// field, so fcmToken has to accept writes from both places.
void VxGameManager::OnTokenReceived(const void* /*sender*/, const platform::TokenReceivedEventArgs& token) {
  fcmToken.Set(token.Token);
}

void VxGameManager::OnMessageReceived(const void* /*sender*/, const platform::MessageReceivedEventArgs& e) {
  Log("Received Firebase messaging notification, continuing on main thread to avoid crashes");
  // The message is captured by value because the event arguments need not outlive this handler.
  // The manager is looked up again when the queued action runs, as it may have been destroyed in
  // between.
  MainThreadDispatcher::Enqueue([self = engine::Ref<VxGameManager>(this), message = e.Message] {
    if (auto* m = self.get()) m->HandleMessage(message);
  });
}

void VxGameManager::HandleMessage(const platform::PushMessage& message) {
  try {
    Log("Received Firebase messaging notification, we're back on main thread to avoid crashes");
    Log(std::string("Received Firebase message: ") + platform::PushMessaging::SenderName() + " - " +
        DataPairs(message) + " - " + NotificationPart(message));
    // Grants are read from the data pairs alone; a message with just a title and body ends here
    // after being logged.
    if (message.Data.empty()) return;
    const PushGrant grant = ReadPushGrant(message.Data);
    // The grant is assigned, not added: 50 followed by 20 leaves 20. A message with zero or
    // negative coins leaves the earlier value alone.
    if (grant.coins > 0) pushNotifGrant = grant.coins;
    if (grant.noAds) {
      // The stored "true" is what InitGame looks for on the next start; showAds below covers the
      // current session. The key and value must match the ones read there.
      engine::PlayerPrefs::SetString("noads", "true");
      LogWarning("ADS TURNED OFF");
      showAds = false;
    }
  } catch (const std::exception& e) {
    // Keeps a bad message from throwing out of the dispatcher's queued action.
    LogError(std::string("Failed to handle the push message: ") + e.what());
  }
}

// Looks the manager up for itself, so it can be called outside InitNotification; without a manager
// it logs and registers nothing.
void VxGameManager::RegisterAndroidNotificationChannel() {
  auto* notifications = notificationsManager.get();
  if (!notifications) {
    LogWarning("Not register notification channel because notificationsManager is null");
    return;
  }
  notifications->RegisterChannel({GameNotificationChannel("id", "Car Games Tips", "Game Play Tips"),
                                  GameNotificationChannel("Energy", "Gas Refilled", "Gas refilled"),
                                  GameNotificationChannel("Event", "Free Event", "Event read to be played")});
}

void VxGameManager::RegisterMissYouNotification() {
  auto* notifications = notificationsManager.get();
  if (!notifications) {
    LogWarning("Not register miss you notification because notificationsManager is null");
    return;
  }
  notifications->RegisterChannel(
      {GameNotificationChannel("Reminder Notification", "Reminder Notification", "Reminder Notification")});
}

// --- the launch event ---

void VxGameManager::SendAchievementEvent() {
  // The event goes out once per id: the first start with "abc" stores and sends it, the next start
  // finds it stored and returns, and a change to "xyz" sends again. An empty id is neither stored
  // nor sent.
  if (firebaseID.empty() || firebaseID == engine::PlayerPrefs::GetString("firebaseId")) return;
  engine::PlayerPrefs::SetString("firebaseId", firebaseID);
  if (Hooks().sendAnalyticsEvent) Hooks().sendAnalyticsEvent("Achievement", "app_launch", firebaseID);
}

// --- the review prompt ---

void VxGameManager::ShowRatePopup(engine::Transform* parentCanvasToShowFakePopup) {
  // A null parent selects the store's own review flow; with a parent, the game's panel is placed
  // under it.
  if (!parentCanvasToShowFakePopup) {
    StartGoogleReview();
    return;
  }
  // A panel that cannot be loaded falls back to the store review, as if no parent had been given.
  auto panel = engine::Resources::Load<engine::GameObjectTemplate>("Prefabs/PanelAppRating");
  if (!panel) {
    StartGoogleReview();
    return;
  }
  panel->Instantiate(parentCanvasToShowFakePopup);
}

// Returns without waiting; the outcome arrives later in _playReviewInfo.
void VxGameManager::StartGoogleReview() { RunCoroutine(RequestGoogleReview()); }

engine::Coroutine VxGameManager::RequestGoogleReview() {
  // Called before the request, so the hook runs whether or not the request succeeds.
  if (Hooks().rateAskLater) Hooks().rateAskLater();
  auto request = _reviewManager->RequestReviewFlow();
  co_await engine::WaitFor(std::static_pointer_cast<engine::Task>(request));
  if (request->IsCompletedSuccessfully()) {
    _playReviewInfo = request->Result();
    co_return;
  }
  try {
    // Called for its exception alone: the task did not succeed, so asking for the result brings
    // out the error to log.
    request->Result();
  } catch (const std::exception& e) {
    LogError(std::string("The store review request failed: ") + e.what());
  }
}

// --- store links ---

std::string VxGameManager::GetStoreName() {
  const std::string& installer = engine::Application::installerName();
  for (const StoreEntry& e : kStores)
    if (installer == e.installer) return e.store;
  // An unknown or empty installer counts as Google Play, which keeps the returned name within the
  // table, so StoreLink finds a row for it.
  return "Google Play";
}

// The game's gameRatingLink overrides the built link. The review flag changes the result only
// where the link is built from the Apple id.
std::string VxGameManager::GetGameRatingLink() {
  return PreferSetLink(StoreLink(GetStoreName(), true, AppleId), gameRatingLink, "GetGameRatingLink");
}

std::string VxGameManager::GetUpdateGameLink() {
  return PreferSetLink(StoreLink(GetStoreName(), false, AppleId), updateGameLink, "GetUpdateGameLink");
}

// --- settings and small services ---

float VxGameManager::SfxVolume() const { return engine::PlayerPrefs::GetFloat("SfxVolume", 1); }
// The value goes straight to the preferences with no cached copy and no clamping; the getter reads
// it back on each call and gives 1 if none was stored.
void VxGameManager::SetSfxVolume(float value) { engine::PlayerPrefs::SetFloat("SfxVolume", value); }
float VxGameManager::MusicVolume() const { return engine::PlayerPrefs::GetFloat("MusicVolume", 1); }
void VxGameManager::SetMusicVolume(float value) { engine::PlayerPrefs::SetFloat("MusicVolume", value); }

// Returns before the action runs, so whatever the action captures must still be valid a frame
// later.
void VxGameManager::RunActionIn1Tick(std::function<void()> action) { RunCoroutine(AfterOneFrame(std::move(action))); }

void VxGameManager::SetOneSignalProps() { Log("Setting OneSignal props"); }

}  // namespace StandardModule
