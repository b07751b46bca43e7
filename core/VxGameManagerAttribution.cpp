// The tracking-consent request and the install-attribution start.
#include <string>

#include "core/VxGameManager.h"
#include "engine/Log.h"
#include "platform/TrackingConsent.h"

namespace StandardModule {

using engine::Debug::Log;
using engine::Debug::LogError;
using platform::TrackingConsent;

namespace {

bool ConsentUndecided() {
  return TrackingConsent::GetAuthorizationTrackingStatus() == TrackingConsent::Status::NotDetermined;
}

}  // namespace

void VxGameManager::InitKochava(bool requestAtt) {
  float delay = 0;
  // A user who has already decided is not asked again. The delay then stays 0 and the wait loop is
  // not entered.
  if (ConsentUndecided()) {
    attResponded = false;
    try {
      TrackingConsent::RequestAuthorizationTracking();
    } catch (const std::exception& e) {
      // A failed request is only logged: the attribution start and the loading of the game still
      // follow.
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
  // Raised only after all conditions hold, so earlier calls can be repeated until they do, and the
  // start then happens once.
  isInitKochavaEarlyCalled = true;
  InitKochava(true);
}

engine::Coroutine VxGameManager::StartKochavaAndLoadGame(bool /*requestAtt*/, float delay) {
  SendANRPreloadStateEvent("startK");
  int waited = 0;
  while (ConsentUndecided()) {
    co_await engine::WaitForSeconds(0.2);
    ++waited;
    // Gives up on the eleventh round for a delay of 10: waited reaches 11, which is greater than
    // 10, after 11 x 0.2 = 2.2 seconds.
    if (waited > delay || attResponded) break;
  }
  Log("Waited " + std::to_string(waited) + " times for ATT, attResponded = " + (attResponded ? "True" : "False"));
  co_await CallKochavaStart();
}

engine::Coroutine VxGameManager::CallKochavaStart() {
  co_await engine::NextFrame();
  co_await ContinueKochavaInit();
}

engine::Coroutine VxGameManager::ContinueKochavaInit() {
  SendANRPreloadStateEvent("startKDone");
  co_await engine::NextFrame();
  // Started on its own and not awaited, so the notification set-up does not hold up LoadGame.
  RunCoroutine(InitNotification());
  HasKochavaInit = true;
  LoadGame();
}

}  // namespace StandardModule
