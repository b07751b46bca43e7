// The start-up stage machine of the application manager.
#include <algorithm>

#include "core/FirebaseInitializer.h"
#include "core/FrameworkHooks.h"
#include "core/NativeDialogOpener.h"
#include "core/PingProvider.h"
#include "core/VersionText.h"
#include "core/VxGameManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "platform/SocialSdk.h"

namespace StandardModule {

using engine::Debug::Log;
using engine::Debug::LogError;
using engine::Debug::LogWarning;

namespace {

// Milliseconds, so that differences can be compared directly with remoteConfigTimeoutMs.
double NowUnixMs() { return engine::DateTime::UtcNow().ToUnixSeconds() * 1000.0; }

// The action is called without a test, so callers must pass a non-empty one.
engine::Coroutine CallAfter(double seconds, std::function<void()> action) {
  co_await engine::WaitForSeconds(seconds);
  action();
}

}  // namespace

// Moves to another stage without running it: it records the change and raises LoadingStageUpdated,
// and the work happens in a later LoadingStageUpdate. Code after a call therefore still runs
// before the new stage does.
void VxGameManager::setLoadingStage(LoadingStage value) {
  // Asking for the current stage raises no flag; code that wants the same stage run again calls
  // RecheckStage.
  if (value == _currentStage) return;
  auto index = static_cast<size_t>(value);
  // A stage that was left cannot be entered again. A second dependency callback arriving after
  // PingCheck was left logs this error instead of rewinding the start-up.
  if (stageComplete[index]) {
    LogError(std::string("Tried to reset LoadingStage to an already-complete value: ") + LoadingStageName(value) +
             "!");
    return;
  }
  // Must come before the assignment below, or the new stage would be marked complete in place of
  // the old one.
  stageComplete[static_cast<size_t>(_currentStage)] = true;
  _currentStage = value;
  LoadingStageUpdated = true;
}

void VxGameManager::LoadingStageUpdate() {
  // The first stage waits for the "_preload" scene. Returning before the flag is cleared leaves
  // the request standing.
  if (_currentStage == LoadingStage::GameManagerInit && engine::SceneManager::GetActiveScene().name() != "_preload")
    return;
  // Cleared before the stage runs, because the stage may raise it again through setLoadingStage;
  // clearing it afterwards would lose that request and stall the start-up.
  LoadingStageUpdated = false;
  LogWarning(std::string("Current stage: ") + LoadingStageName(_currentStage));
  RunStage(_currentStage);
}

// Does one pass of a stage. A stage ends by setting the next one, by asking for another pass, or
// by leaving it to a callback to move on.
void VxGameManager::RunStage(LoadingStage stage) {
  switch (stage) {
    case LoadingStage::GameManagerInit:
      InitFlowAll();
      InitGame();
      setLoadingStage(LoadingStage::FirebaseDeps);
      break;
    case LoadingStage::FirebaseDeps:
      // The stage is left only from the callback, so start-up rests here until the check reports.
      FirebaseInitializer::Initialize([self = engine::Ref<VxGameManager>(this)](int status) {
        if (auto* m = self.get()) m->OnDependenciesChecked(status);
      });
      break;
    case LoadingStage::PingCheck:
      setLoadingStage(LoadingStage::RemoteConfig);
      // Starts the clock for the limit in RemoteConfigWait. Setting it after the stage change is
      // fine because the change does not run the new stage.
      remoteConfigStart = NowUnixMs();
      break;
    case LoadingStage::RemoteConfig:
      RemoteConfigWait();
      break;
    case LoadingStage::TimeServer:
      // The start time comes from the device clock, so the time status is Success at once and the
      // connection check that follows depends on remote configuration.
      SetGameStartedTime(engine::DateTime::UtcNow());
      SetTimeUpdateStatus(State::Success);
      setLoadingStage(LoadingStage::ConnectionCheck);
      break;
    case LoadingStage::ConnectionCheck:
      if (!CheckForConnectionIssues()) {
        setLoadingStage(LoadingStage::VersionCheck);
      } else {
        // With offline play allowed, a problem turns on offline mode and start-up goes on.
        // Otherwise the stage stays here until RetryConnection asks for another pass.
        IsOfflineMode = allowOfflineMode;
        if (allowOfflineMode) setLoadingStage(LoadingStage::VersionCheck);
      }
      break;
    case LoadingStage::VersionCheck:
      // Offline mode skips the version check altogether.
      if (!IsOfflineMode) {
        NeedToUpdateGame = CheckIfNewVersionAvailable(CurrentVersion, forceUpdateVersion);
        if (NeedToUpdateGame) {
          CheckForForceUpdateLatestGameVersion();
          // Leaves the stage at VersionCheck with no further pass requested, so an outdated game
          // goes no further than the update dialog.
          break;
        }
      }
      setLoadingStage(LoadingStage::LoadMainScene);
      break;
    case LoadingStage::LoadMainScene:
      JobSetup();
      if (remoteConfigInitialized == RemoteConfigStatus::Success && !heldEventsFired) FireHeldEvents();
      if (IsOfflineMode) InitOffline();
      // Must precede CheckToLoadNextLevel, which refuses to load until isInitCalled is set; the
      // ready flag below is needed for the same reason.
      InitLevels(true);
      isReadyToLoadNextLevel = true;
      CheckToLoadNextLevel();
      if (IsOfflineMode) StopConnectionPings();
      setLoadingStage(LoadingStage::KochavaInit);
      break;
    case LoadingStage::KochavaInit:
      // Offline moves on at once. Online, LoadGame makes the step to AuthCheck.
      if (IsOfflineMode) setLoadingStage(LoadingStage::AuthCheck);
      InitKochava(true);
      break;
    case LoadingStage::AuthCheck:
      setLoadingStage(LoadingStage::SignInPrompt);
      break;
    case LoadingStage::SignInPrompt:
      SignInStage();
      break;
    case LoadingStage::EnterMainScene:
      EnterMainScene();
      break;
    case LoadingStage::AdManagerInit:
      CheckForAdManagerWakeUp(nullptr);
      break;
    case LoadingStage::AssetBundleInit:
      break;
  }
}

// A failed check does not stop the start-up: it is logged, localFirebaseInitialized stays false
// and the next stage follows either way.
void VxGameManager::OnDependenciesChecked(int status) {
  if (status != 0) LogError("Could not resolve all Firebase dependencies: " + std::to_string(status));
  localFirebaseInitialized = status == 0;
  setLoadingStage(LoadingStage::PingCheck);
}

// Runs once per pass of the stage: the first pass sets the defaults and starts the fetch, and
// later ones compare the elapsed time with the limit.
void VxGameManager::RemoteConfigWait() {
  float versionRan = engine::PlayerPrefs::GetFloat("VersionRan", 0);
  std::optional<double> version = ParseVersionNumber(CurrentVersion);
  if (allowUnreliableRemoteConfig)
    LogWarning(
        "WARNING: Remote Config running in 'fast and unreliable' mode! There is ABSOLUTELY NO guarantee that Remote "
        "Config variables will be correct! Make sure your game has SANE DEFAULTS!");
  // Unset defaults mark the first pass; filling them here keeps later passes from starting a
  // second fetch.
  if (!defaults) {
    if (!version)
      LogError("Could not parse version \"" + CurrentVersion +
               "\" as a number; every start waits for remote configuration as a first run does");
    defaults = SetUpFirebaseRemoteConfigDefaultValues();
    RunCoroutine(FetchFirebaseConfig());
    RecheckStage();
    return;
  }
  // The preference holds a float, so the parsed double is narrowed before comparing. A stored 1.1f
  // widened to double is about 1.10000002, which would not equal the double 1.1. An unparsed
  // version never counts as run.
  bool versionHasRun = version && versionRan == static_cast<float>(*version);
  // A version that has run before, or the unreliable mode, uses the configured timeout; a first
  // run gets 5000 ms. At exactly 5000 it still waits, at 5001 it gives up.
  double limit = (versionHasRun || allowUnreliableRemoteConfig) ? remoteConfigTimeoutMs : 5000;
  if (NowUnixMs() - remoteConfigStart <= limit) {
    RecheckStage();
    return;
  }
  // A first run does not go on with defaults: the status becomes Failed, which
  // CheckForConnectionIssues later turns into code 100.
  if (!versionHasRun && !allowUnreliableRemoteConfig) {
    remoteConfigInitialized = RemoteConfigStatus::Failed;
    setLoadingStage(LoadingStage::TimeServer);
    return;
  }
  LogWarning(
      "Moving on without remote config because it's taking too long, config will be activated on next start if it "
      "finishes fetching!");
  // Set before RemoteConfigSuccess, so the flag is already down when the start goes on without the
  // fetched values.
  canActivateFetchedConfig = false;
  RemoteConfigSuccess(false);
  RecheckStage();
}

// Returns true when there is a problem. Once IsOfflineMode is set it keeps returning true, even if
// both statuses are Success.
bool VxGameManager::CheckForConnectionIssues() {
  if (!IsOfflineMode && remoteConfigInitialized == RemoteConfigStatus::Success &&
      TimeUpdateStatus() == State::Success)
    return false;
  // The code adds a configuration part and a time part, so one number shows both: Failed
  // configuration with a good time gives 100, and Pending for both gives 10 + 1000 = 1010.
  int errorCode = 0;
  if (remoteConfigInitialized == RemoteConfigStatus::Failed) errorCode = 100;
  if (remoteConfigInitialized == RemoteConfigStatus::Pending) errorCode = 10;
  if (TimeUpdateStatus() == State::Fail) errorCode += 1;
  if (TimeUpdateStatus() == State::Pending) errorCode += 1000;
  if (!allowOfflineMode) DisplayWifiErrorMessage(errorCode);
  return true;
}

void VxGameManager::DisplayWifiErrorMessage(int errorCode) {
  // One popup at a time; further failures while it is open are dropped, along with their codes.
  if (connectionPopupShowing) return;
  connectionPopupShowing = true;
  auto onOk = [self = engine::Ref<VxGameManager>(this)] {
    auto* m = self.get();
    if (!m) return;
    // Lowered before the retry starts, so a retry that fails can show the popup again.
    m->connectionPopupShowing = false;
    m->QuitGame();
  };
  if (Hooks().localizationIsActive && Hooks().localizationIsActive())
    NativeDialogOpener::OpenFormatted("txtConnectionError", "", "txtConnectionErrorCode", std::to_string(errorCode),
                                      "txtOK", onOk);
  else
    NativeDialogOpener::Open("Connection Error", "Please try again! \nError Code: " + std::to_string(errorCode), "OK",
                             onOk);
}

// Does not close the application: it resets both statuses, so the connection check cannot pass on
// old results, and starts a retry.
void VxGameManager::QuitGame() {
  SetTimeUpdateStatus(State::Pending);
  remoteConfigInitialized = RemoteConfigStatus::NotInit;
  RunCoroutine(RetryConnection());
}

engine::Coroutine VxGameManager::RetryConnection() {
  co_await engine::WaitForSeconds(1);
  // Tested after the wait, with no suspension before the flag is set, so of two overlapping
  // retries just one goes on.
  if (connectionRetryRunning_) co_return;
  connectionRetryRunning_ = true;
  // Lets a time lookup already under way finish before another one is started.
  if (FetchingNewGameStartTime) co_await engine::WaitWhile([this] { return FetchingNewGameStartTime; });
  co_await SetGameStartedTime();
  // The lookup stores its time but leaves the status alone outside the time
  // stage, so its answer never becomes the clock; resuming takes the device
  // clock again, as the time stage does.
  SetGameStartedTime(engine::DateTime::UtcNow());
  SetTimeUpdateStatus(State::Success);
  remoteConfigInitialized = RemoteConfigStatus::Pending;
  isRemoteCofigVariablesSet = false;  // nothing has used the values yet
  co_await FetchFirebaseConfig();
  // Lowered before the new pass, which may show the popup again and lead to another retry.
  connectionRetryRunning_ = false;
  // The stage may have changed during the awaits; asking for a pass elsewhere would run another
  // stage's work a second time.
  if (_currentStage == LoadingStage::ConnectionCheck) RecheckStage();
}

// A minimum of 0 means no update is demanded. A parsed version of 1.2 against 1.3 needs an update,
// while 1.3 against 1.3 does not. A version that cannot be parsed lets the game start.
bool VxGameManager::CheckIfNewVersionAvailable(const std::string& version, double minimum) {
  if (minimum == 0) return false;
  std::optional<double> parsed = ParseVersionNumber(version);
  if (!parsed) {
    LogError("Could not parse update version \"" + version + "\"");
    return false;
  }
  return *parsed < minimum;
}

void VxGameManager::CheckForForceUpdateLatestGameVersion() {
  if (!NeedToUpdateGame || askedToUpdate) return;
  // Freezes game time while the dialog is up; the button restores it.
  engine::Time::setTimeScale(0);
  askedToUpdate = true;
  auto onUpdate = [self = engine::Ref<VxGameManager>(this)] {
    auto* m = self.get();
    if (!m) return;
    engine::Time::setTimeScale(1);
    // Lets a later check ask again. NeedToUpdateGame stays set, so CheckToLoadNextLevel still
    // refuses to load.
    m->askedToUpdate = false;
    engine::Application::OpenURL(m->GetUpdateGameLink());
  };
  if (Hooks().localizationIsActive && Hooks().localizationIsActive())
    NativeDialogOpener::Open("txtUpdateRequired", "txtUpdateMessage", "txtUpdate", onUpdate);
  else
    NativeDialogOpener::Open("Update required", "Please visit the store!\n" + updateHelpLink, "Update", onUpdate);
}

void VxGameManager::JobSetup() { jobSetupRan = true; }

void VxGameManager::InitLevels(bool /*skipFetch*/) {
  // Both the LoadMainScene stage and CheckForInitLevel call this; whichever comes first does the
  // work.
  if (isInitCalled) return;
  isInitCalled = true;
  // Any other value, such as 30, is logged and leaves the current timeout as it was;
  // initialisation still counts as done.
  if (screenSleepTime == -1 || screenSleepTime == -2)
    engine::Application::Facts().sleepTimeout = screenSleepTime;
  else
    Log("Screen sleep time is not according to SleepTimeout constants: " + std::to_string(screenSleepTime));
}

void VxGameManager::CheckToLoadNextLevel() {
  // With no hook set there are no bundles to wait for, so they count as ready.
  bool bundlesReady = !Hooks().assetBundlesReady || Hooks().assetBundlesReady();
  if (!isReadyToLoadNextLevel || NeedToUpdateGame || !isInitCalled || !bundlesReady) return;
  Log(std::string("loading the game! AdNetwork Start: ") + (startAdManagerAfterATT ? "True" : "False"));
  LoadLevel(nextLevelName);
  // Lowered once a load was requested, so repeated calls do not start another. EnterMainScene
  // raises it again if no operation came back.
  isReadyToLoadNextLevel = false;
}

std::shared_ptr<engine::AsyncOperation> VxGameManager::LoadLevel(const std::string& sceneName) {
  async = engine::SceneManager::LoadSceneAsync(sceneName);
  // Keeps the loaded scene from appearing until EnterMainScene allows it, after the pending jobs
  // are done.
  if (async) async->allowSceneActivation = false;
  return async;
}

// Unlike LoadLevel, leaves scene activation alone and waits for the load to end. The name is taken
// by value because the coroutine may outlive the caller's string.
engine::Coroutine VxGameManager::LoadALevel(std::string sceneName) {
  if (Hooks().endAppStartUp) Hooks().endAppStartUp();
  SendANRPreloadStateEvent("loadingNextScene");
  async = engine::SceneManager::LoadSceneAsync(sceneName);
  if (async) co_await engine::WaitFor(async);
}

void VxGameManager::EnterMainScene() {
  if (!async) {
    // This branch can repeat every second, so the error is logged on the first pass only.
    if (!missingLoadReported_)
      LogError(
          "Somehow, we have attempted to enter the main scene while async - the variable representing the scene load "
          "progress - is null. Problem most likely lies in CheckToLoadNextLevel.");
    missingLoadReported_ = true;
    // The load may not have started because the player's record was not
    // ready; ask again every second until it starts.
    isReadyToLoadNextLevel = true;
    CheckToLoadNextLevel();
    if (async)
      RecheckStage();
    else
      RunCoroutine(CallAfter(1, [self = engine::Ref<VxGameManager>(this)] {
        if (auto* m = self.get()) m->RecheckStage();
      }));
    return;
  }
  // Activation is held back until further down, so 0.9 is taken as loaded; waiting for the full
  // load here would wait for something this method has yet to allow.
  if (async->progress < 0.9f) {
    RecheckStage();
    return;
  }
  // Null jobs count as finished; a single unfinished one holds the scene back for another pass.
  if (std::any_of(pendingJobs.begin(), pendingJobs.end(), [](auto& job) { return job && !job->IsCompleted(); })) {
    async->allowSceneActivation = false;
    RecheckStage();
    return;
  }
  // Listeners run before the scene is activated, and clearing them afterwards keeps them from
  // running twice.
  onJobsFinished.Invoke();
  onJobsFinished.Clear();
  async->allowSceneActivation = true;
  setLoadingStage(LoadingStage::AdManagerInit);
}

void VxGameManager::CheckForAdManagerWakeUp(std::function<void()> onWakeUpComplete) {
  // Until remote configuration has settled this returns without marking the manager awake, so a
  // later call can still wake it. The completion callback is not kept on this path, nor when the
  // manager is already awake.
  if (remoteConfigInitialized != RemoteConfigStatus::Failed && remoteConfigInitialized != RemoteConfigStatus::Success)
    return;
  if (adManagerAwake) return;
  adManagerAwake = true;
  if (Hooks().adManagerWakeUp) Hooks().adManagerWakeUp(std::move(onWakeUpComplete));
}

void VxGameManager::LoadGame() {
  if (mapLoaded) return;
  mapLoaded = true;
  // Moves on only from KochavaInit; an offline start has already made this step itself.
  if (_currentStage == LoadingStage::KochavaInit) setLoadingStage(LoadingStage::AuthCheck);
}

void VxGameManager::UpdateProgressBar() {
  engine::RectTransform* background = ProgressBarBackground.get();
  engine::RectTransform* percent = ProgressBarPercent.get();
  if (!background || !percent) return;
  if (engine::Text* loading = LoadingText.get()) loading->setText("Loading ...");
  const engine::Rect full = background->rect();
  float stage = static_cast<float>(static_cast<int>(_currentStage));
  // The bar is empty until a load exists, then grows with the stage's number: a width of 260 at
  // stage value 6 gives 260 * 6 / 13 = 120.
  percent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, async ? full.width * (stage / 13.0f) : 0);
  percent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, full.height);
}

// The order sets the priority: the stored purchase or grant and showNoAds can turn ads off, but
// AlwaysAllowAds comes last and overrides both.
void VxGameManager::InitGame() {
  if (engine::PlayerPrefs::GetString("noads") == "true") {
    Log("VxGameManager: Setting showAds to false.");
    showAds = false;
  }
  if (showNoAds == "true") showAds = false;
  if (AlwaysAllowAds) showAds = true;
}

void VxGameManager::InitFlowAll() {
  // If the SDK is already initialised it is just activated; no callbacks are passed, so
  // InitCallback is not run from here.
  if (platform::SocialSdk::IsInitialized()) {
    platform::SocialSdk::ActivateApp();
    return;
  }
  auto self = engine::Ref<VxGameManager>(this);
  platform::SocialSdk::Init(
      [self] {
        if (auto* m = self.get()) m->InitCallback();
      },
      [self](bool isGameShown) {
        if (auto* m = self.get()) m->OnHideGame(isGameShown);
      });
}

void VxGameManager::OnHideGame(bool isGameShown) { engine::Time::setTimeScale(isGameShown ? 1.0f : 0.0f); }

void VxGameManager::HoldEvent(std::shared_ptr<SendableEvent> eventObject, const std::string& eventName) {
  if (!heldEvents) heldEvents.emplace();
  heldEvents->push_back({std::move(eventObject), eventName});
}

// Sends events in the order they were held. With no queue yet it returns before raising
// heldEventsFired, so a later call can still send events.
void VxGameManager::FireHeldEvents() {
  if (!heldEvents) return;
  heldEventsFired = true;
  while (!heldEvents->empty()) {
    // The event is taken off the queue before it fires, so one that holds a further event does not
    // disturb the loop, which sends the new one too. Null events are dropped.
    HeldEvent e = std::move(heldEvents->front());
    heldEvents->pop_front();
    if (e.eventObject) e.FireEvent();
  }
}

void VxGameManager::WaitFor(std::shared_ptr<engine::Task> job) {
  pendingJobs.push_back(std::move(job));
  LogWarning("Added waiting job");
  // A job added during a load holds the scene back until EnterMainScene finds it completed.
  if (async) async->allowSceneActivation = false;
}

void VxGameManager::StartConnectionPings() {
  if (CloudSaveSourceOfTruth) StandardModules::DeviceInfo::PingProvider::Instance()->StartRoutine();
}

void VxGameManager::StopConnectionPings() {
  if (auto* ping = StandardModules::DeviceInfo::PingProvider::Instance()) ping->StopRoutine();
}

bool VxGameManager::ConnectionCheck() {
  auto* ping = StandardModules::DeviceInfo::PingProvider::Instance();
  // Without a provider the ping is -1, which fails the test below just as 0 does. With
  // acceptablePing at 200, a ping of 200 passes and 201 fails.
  int64_t mean = ping ? ping->GetPing() : -1;
  if (mean > 0 && mean <= acceptablePing) return true;
  ConnectionFailed();
  return false;
}

void VxGameManager::ConnectionFailed() { LogError("[Pings] Connection Failed! - Do nothing"); }

void VxGameManager::CheckForInitLevel() {
  if (remoteConfigInitialized == RemoteConfigStatus::Success) InitLevels(false);
}

// Shares heldEventsFired with the LoadMainScene stage, so whichever finds the configuration ready
// first sends the queue and the other skips it.
void VxGameManager::CheckForHeldEvents() {
  if (remoteConfigInitialized == RemoteConfigStatus::Success && !heldEventsFired) FireHeldEvents();
}

}  // namespace StandardModule
