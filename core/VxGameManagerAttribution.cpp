// The tracking-consent request and the install-attribution start.
#include <string>

#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "core/VxTaskExtensions.h"
#include "core/utils/ExtensionMethods.h"
#include "engine/Log.h"
#include "platform/AdvertisingId.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/TrackingConsent.h"

namespace StandardModule {

using engine::Debug::Log;
using engine::Debug::LogError;
using engine::Debug::LogWarning;
using platform::AttributionSdk;
using platform::TrackingConsent;
using standardmodules::Utils::VxTaskExtensions;

namespace {

bool ConsentUndecided() {
  return TrackingConsent::GetAuthorizationTrackingStatus() == TrackingConsent::Status::NotDetermined;
}

// A failing SDK call costs its own answer, never the rest of the start.
template <class F>
void Guarded(const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    LogError(std::string(what) + " failed: " + e.what());
  }
}

std::string FailureText(const engine::Task& task) {
  if (auto error = task.Exception()) try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    }
  return "The operation was canceled.";
}

}  // namespace

void VxGameManager::InitKochava(bool requestAtt) {
  float delay = 0;
  if (ConsentUndecided()) {
    attResponded = false;
    try {
      TrackingConsent::RequestAuthorizationTracking();
    } catch (const std::exception& e) {
      LogError(std::string("The tracking consent request failed: ") + e.what());
    }
    delay = 10;
  }
  RunCoroutine(StartKochavaAndLoadGame(requestAtt, delay));
}

void VxGameManager::CheckForKochavaEarlyStart() {
  if (isInitKochavaEarlyCalled) return;
  if (remoteConfigInitialized != RemoteConfigStatus::Failed && remoteConfigInitialized != RemoteConfigStatus::Success)
    return;
  if (DelayAdSdkInit != 1) return;
  isInitKochavaEarlyCalled = true;
  InitKochava(true);
}

engine::Coroutine VxGameManager::StartKochavaAndLoadGame(bool requestAtt, float delay) {
  SendANRPreloadStateEvent("startK");
  int waited = 0;
  while (ConsentUndecided()) {
    co_await engine::WaitForSeconds(0.2);
    ++waited;
    if (waited > delay || attResponded) break;
  }
  Log("Waited " + std::to_string(waited) + " times for ATT, attResponded = " + (attResponded ? "True" : "False"));
  AttributionSdk::Config config;
  config.editorAppGuid = config.iosAppGuid = _kochavaIOSGuid;
  config.androidAppGuid = _kochavaAndroidGuid;
  config.logLevel = AttributionSdk::LogLevel::None;
  config.consentSupport = true;
  config.consentWaitSeconds = 120;
  config.automaticConsentRequest = requestAtt;
  Guarded("The attribution SDK's configuration", [&] { AttributionSdk::Configure(config); });
  co_await CallKochavaStart();
}

engine::Coroutine VxGameManager::CallKochavaStart() {
  Guarded("The attribution SDK's start", [] { AttributionSdk::Start(); });
  co_await engine::NextFrame();
  co_await ContinueKochavaInit();
}

void VxGameManager::OnKochavaDeviceId(const std::string& deviceId) {
  if (ExtensionMethods::IsNullWhiteSpaceOrEmptyJson(deviceId))
    LogWarning("Kochava returned null or empty kcid!");
  if (Hooks().setCrashKey) Hooks().setCrashKey("kcid", deviceId);
}

void VxGameManager::OnInstallAttribution(const AttributionSdk::Attribution& attribution) {
  if (attribution.retrieved) return;
  auto self = engine::Ref<VxGameManager>(this);
  AttributionSdk::RetrieveInstallAttribution([self](const AttributionSdk::Attribution& retrieved) {
    Log("Received attribution data: " + retrieved.raw);
    auto* m = self.get();
    if (!m) return;
    m->SendAchievementEvent();
    m->RequestAdvertisingIdentifierAsync();
  });
}

void VxGameManager::RequestAdvertisingIdentifierAsync() {
  platform::AdvertisingId::RequestAdvertisingIdentifierAsync(
      [](const std::string& id, bool trackingEnabled, const std::string& error) {
        Log("advertisingId " + id + " " + (trackingEnabled ? "True" : "False") + " " + error);
        Guarded("The identity link", [&] { AttributionSdk::RegisterIdentityLink("device-id", id); });
      });
}

void VxGameManager::GetFirebaseAnalyticsInstanceIdAsync() {
  SendANRPreloadStateEvent("GetFBID");
  try {
    auto self = engine::Ref<VxGameManager>(this);
    VxTaskExtensions::ThenOnMain<engine::TaskOf<std::string>>(
        platform::AnalyticsService::GetAppInstanceIdAsync(), [self](std::shared_ptr<engine::TaskOf<std::string>> task) {
          if (auto* m = self.get()) m->OnGetFirebaseID(*task);
        });
  } catch (const std::exception& e) {
    LogError(std::string("Exception in fetching firebaseID : ") + e.what());
  }
}

void VxGameManager::OnGetFirebaseID(const engine::TaskOf<std::string>& task) {
  if (task.IsCanceled()) {
    Log("Firebase ID task canceled.");
    return;
  }
  if (task.IsFaulted()) {
    Log("Firebase ID task encountered an error : " + FailureText(task));
    return;
  }
  Log("Firebase ID task completed successfully!");
  firebaseID = task.Result();
  SendANRPreloadStateEvent("GetFBIDDone");
}

engine::Coroutine VxGameManager::ContinueKochavaInit() {
  Guarded("The attribution SDK's sleep switch", [] { AttributionSdk::SetSleep(false); });
  Guarded("The install attribution", [this] { OnInstallAttribution(AttributionSdk::GetInstallAttribution()); });
  SendANRPreloadStateEvent("startKDone");
  GetFirebaseAnalyticsInstanceIdAsync();
  Guarded("The attribution device id", [] { AttributionSdk::GetDeviceId(&VxGameManager::OnKochavaDeviceId); });
  co_await engine::NextFrame();
  RunCoroutine(InitNotification());
  HasKochavaInit = true;
  LoadGame();
}

}  // namespace StandardModule
