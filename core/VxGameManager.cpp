/*
 * Drives the application's start-up and its per-frame upkeep. Awake attaches log listeners, starts
 * the pings and creates the services, Start restores saved preferences and schedules sign-in, and
 * Update polls flags and fires one-time steps once their conditions hold. Optional features are
 * reached through Hooks(), and each hook is tested before its call, so an application may leave
 * any of them out. OnDestroy undoes the listener registrations made in Awake.
 */
#include "core/VxGameManager.h"

#include <utility>

#include "core/BuildSettings.h"
#include "core/DDOL.h"
#include "core/FrameworkHooks.h"
#include "core/FullTypeName.h"
#include "core/MainThreadDispatcher.h"
#include "core/PingProvider.h"
#include "engine/AndroidBridge.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"

namespace StandardModule {

using engine::Debug::Log;
using engine::Debug::LogError;

VxGameManager::VxGameManager() {
  updateHelpLink = BuildSettings::Get("updateHelpLink");
  appsFlyerKey = BuildSettings::Get("appsFlyerKey");
}

// Statics outlive the component, so values of an earlier run stay until this puts them back to
// their starting state.
void VxGameManager::ResetStaticState() {
  realtimeSinceStartup = -1;
  advancingDays = 0;
  experimentValues.clear();
  experimentValueOrder = ExperimentLetters();
  // Every letter gets an entry of 0, so the map and the order list start with the same keys.
  for (auto& letter : experimentValueOrder) experimentValues[letter] = 0;
  experimentKeys.clear();
  _timeUpdateStatus = State::Pending;
  _gameStartedTime = {};
}

// Yields the 25 one-letter strings "A" to "Y"; "Z" is not among them.
std::vector<std::string> VxGameManager::ExperimentLetters() {
  std::vector<std::string> letters;
  for (char letter = 'A'; letter <= 'Y'; ++letter) letters.emplace_back(1, letter);
  return letters;
}

engine::CoroutineHandle VxGameManager::RunCoroutine(engine::Coroutine routine) {
  return StartCoroutine(std::move(routine));
}

void VxGameManager::SendANRPreloadStateEvent(const std::string& preloadEvent) {
  if (Hooks().newStateEvent) Hooks().newStateEvent(preloadEvent);
}

void VxGameManager::Awake() {
  FrameworkHooks& hooks = Hooks();
  // The listeners are attached first so that they receive what the following steps log. Their ids
  // are kept for OnDestroy, where 0 means none.
  if (hooks.logReceived) logListener_ = engine::Log::AddListener(hooks.logReceived);
  if (hooks.logReceivedThreaded) threadedLogListener_ = engine::Log::AddThreadedListener(hooks.logReceivedThreaded);
  // Started explicitly because autoStartPings is false by default; StartRoutine does nothing if
  // the pings already run.
  StandardModules::DeviceInfo::PingProvider::Instance()->StartRoutine();
  if (hooks.startAppStartUp) hooks.startAppStartUp();
  if (!GetComponent<DDOL>()) LogError("_app Gameobject DOESN'T HAVE DDOL!");
  // Comes after the DDOL check so that its error is still logged in a release build.
  if (!engine::Application::isDebugBuild() && !engine::Application::isEditor()) engine::Log::SetEnabled(false);
  SendANRPreloadStateEvent("Awake");
  if (engine::GameObject* popup = DataTrackingPopup.get()) popup->SetActive(false);
  CurrentVersion = engine::Application::version();
  engine::Application::setTargetFrameRate(60);
  engine::AndroidBridge::setDebugLogging(false);
  mapLoaded = false;
  if (Hooks().notificationsManagerOf) notificationsManager = Hooks().notificationsManagerOf(gameObject());
  // The notification service fails on this system version.
  if (engine::Application::platform() == engine::RuntimePlatform::Android &&
      engine::SystemInfo::operatingSystem().find("5.1") != std::string::npos)
    notificationsManager = nullptr;
  // Needed before LaunchGoogleReviewPrompt, which uses it without a check.
  _reviewManager = std::make_shared<platform::StoreReview>();
  advancingDays = SetAdvanceDays;
}

void VxGameManager::OnDestroy() {
  StopPushMessages();
  if (auto* notifications = notificationsManager.get()) notifications->Dispose();
  // typeid(*this) names the actual subclass. The text after the last dot is logged; without a dot,
  // npos + 1 wraps to 0 and the whole name is kept.
  std::string name = FullTypeName(typeid(*this));
  Log("Destroying " + name.substr(name.rfind('.') + 1));
  // Removed after the message above, so the listeners still receive it.
  if (logListener_) engine::Log::RemoveListener(logListener_);
  if (threadedLogListener_) engine::Log::RemoveListener(threadedLogListener_);
  logListener_ = threadedLogListener_ = 0;
}

// Needs CurrentVersion from Awake. With no tips the label keeps its text, and the index relies on
// Range leaving out its upper bound.
void VxGameManager::InitTips() {
  engine::Text* tip = TipText.get();
  if (tip && !tips.empty()) tip->setText(tips[engine::Random::Range(0, static_cast<int>(tips.size()))]);
  if (engine::Text* version = VersionText.get()) version->setText("v" + CurrentVersion);
}

void VxGameManager::Start() {
  InitTips();
  if (Hooks().createRateGate) Hooks().createRateGate();
  SendANRPreloadStateEvent("start");
  remoteConfigInitialized = RemoteConfigStatus::Pending;
  engine::AudioListener::setVolume(engine::PlayerPrefs::GetFloat("SoundVolume", 1));
  // The default of 1 means a player without a stored result is signed in too; any other stored
  // value skips it. The call waits two seconds of scaled time.
  if (engine::PlayerPrefs::GetInt("lastauthresult", 1) == 1 && Hooks().vxAuthenticate)
    standardmodules::Utils::MainThreadDispatcher::Enqueue(Hooks().vxAuthenticate, 2.0f);
  if (Hooks().loadQuestRewards) Hooks().loadQuestRewards();
  onJobsFinished.Add(this, &VxGameManager::OneSignalInit);
}

void VxGameManager::Update() {
  realtimeSinceStartup = engine::Time::realtimeSinceStartup();
  if (LoadingStageUpdated) LoadingStageUpdate();
  CheckForUpdateProgressBar();
  if (IsOfflineMode && allowOfflineMode && !AdsReinitialized &&
      engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
    // Set before the hook is called, so the ads are started again at most once, when the network
    // returns in offline mode.
    AdsReinitialized = true;
    if (Hooks().startAdSdk) Hooks().startAdSdk();
  }
  if (_playReviewInfo) StartCoroutine(LaunchGoogleReviewPrompt());
  if (!verifiedRemoteconfig && remoteConfigInitialized == RemoteConfigStatus::Success) {
    // Set ahead of the check so that a failure is reported once and not every frame.
    verifiedRemoteconfig = true;
    if (SanityCheck != 99) {
      if (allowUnreliableRemoteConfig)
        engine::Debug::LogWarning("Could not grab the most up to date remote config variables. You've been warned!");
      else
        LogError(
            "RemoteConfig initialized but the values are INCORRECT. This is likely caused by the virtual "
            "SetUpFirebaseRemoteConfigDefaultValues not starting the dictionary from the .base class, or "
            "SetConfigVariables not calling the base class, or SetConfigVariables throwing an exception.");
    }
  }
  // The scene message is logged once, at the first press outside "_preload", while handleTouch
  // gets the position in every frame the button reads as down.
  if (engine::Input::GetMouseButton(0)) {
    std::string scene = engine::SceneManager::GetActiveScene().name();
    if (!_seenNonPreload && scene != "_preload") {
      _seenNonPreload = true;
      Log("Confirmed - seen non-preload scene " + scene);
    }
    if (Hooks().handleTouch) {
      auto p = engine::Input::mousePosition();
      Hooks().handleTouch(p.x, p.y);
    }
  }
}

engine::Coroutine VxGameManager::LaunchGoogleReviewPrompt() {
  // The ticket is taken in this step, so the next frame does not launch again.
  auto launch = _reviewManager->LaunchReviewFlow(std::exchange(_playReviewInfo, nullptr));
  // Called as soon as the flow is launched, without waiting for its outcome.
  if (Hooks().rateAskLater) Hooks().rateAskLater();
  co_await engine::WaitFor(std::static_pointer_cast<engine::Task>(launch));
}

// Uses the late pass so that saves queued in this frame's Update calls are flushed in the same
// frame.
void VxGameManager::LateUpdate() {
  if (Hooks().flushSaveQueue) Hooks().flushSaveQueue();
}

}  // namespace StandardModule
