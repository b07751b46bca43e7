/*
 * Holds the state that the start-up steps share and declares the steps that change it. Remote
 * configuration, the time lookup and the attribution start run as coroutines: FetchFirebaseConfig
 * takes the stage from RemoteConfig to TimeServer, and SetGameStartedTime takes it from TimeServer
 * to ConnectionCheck. Their outcomes stay in remoteConfigInitialized and TimeUpdateStatus, which
 * later steps check before they rely on a value. Remote values land in public fields, so a field
 * is settled only after CheckAndSetConfigVariables has run. The experiment tables and the clock
 * are static and therefore outlive a single manager object.
 */
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/AdNetworkType.h"
#include "core/DeviceExclusionInfo.h"
#include "core/Enums.h"
#include "core/LoadingStage.h"
#include "core/RemoteConfigPopup.h"
#include "core/SendableEvent.h"
#include "core/VxFirebaseDynamicLinks.h"
#include "core/notifications/NotificationsService.h"
#include "core/Singleton.h"
#include "engine/Coroutine.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/math/Color.h"
#include "engine/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/RemoteConfigService.h"
#include "platform/PushMessaging.h"
#include "platform/StoreReview.h"

namespace StandardModule {

// The application manager: one persistent component on "__app" that boots the
// application through the start-up stage machine, one stage per frame, and
// keeps the settings read from remote configuration.
class VxGameManager : public Singleton<VxGameManager> {
 public:
  // Failed and Success both count as an answer: CheckForKochavaEarlyStart goes ahead on either one
  // and keeps waiting on NotInit and Pending.
  enum class RemoteConfigStatus { NotInit = 0, Failed = 1, Pending = 2, Success = 3 };
  // GetVxAdsABC casts the served experiment number straight to this type, so the numbers here must
  // stay equal to the ones used in the remote experiment.
  enum class VxAdsAB { DontUseVxAtAll = 0, FirstSession120Seconds = 1 };
  using State = standardmodules::Utils::Enums::State;

  // An event kept back for later, together with the name to send it under. The shared pointer
  // keeps the event object alive until then.
  struct HeldEvent {
    std::shared_ptr<SendableEvent> eventObject;
    std::string eventName;
    // Uses eventObject without a null test, so a HeldEvent must be built with a real object.
    void FireEvent() const { eventObject->SendEvent(eventName); }
  };

  VxGameManager();

  // --- settings set on the scene object ---
  bool allowOfflineMode = false;
  bool allowUnreliableRemoteConfig = false;
  // May be null, in which case the remote list of extra devices is ignored. Otherwise
  // SetConfigVariables appends lower-cased names to the exclusionList of this shared object, and
  // every holder of the pointer sees them.
  std::shared_ptr<DeviceExclusionInfo> deviceExclusionSettings;
  int acceptablePing = 1000;
  int remoteConfigTimeoutMs = 250;
  std::string nextLevelName;
  engine::Ref<engine::Text> TipText, VersionText, LoadingText;
  // The bar's full width, and its filled part (grown from its left edge).
  engine::Ref<engine::RectTransform> ProgressBarBackground, ProgressBarPercent;
  engine::Ref<engine::GameObject> DataTrackingPopup;
  // May be left empty: FetchFirebaseConfig then logs a warning and carries on without deep links.
  engine::Ref<StandardModules::VxFirebase::VxFirebaseDynamicLinks> DynamicLinksHandler;
  int SetAdvanceDays = 0;
  std::string leaderboardID;

  // --- set by the game's subclass when it is created ---
  std::string AppleId, _kochavaIOSGuid, _kochavaAndroidGuid, prodUrl, stageUrl;
  std::vector<std::string> tips;
  std::string gameRatingLink, updateGameLink, gameTermsUrl;
  engine::Color androidNotificationIconColor = engine::Color::white();
  std::string notificationIconLarge, notificationIconSmall;  // icon resources of the game's notifications
  std::string updateHelpLink;  // shown by the forced-update dialog without localization

  bool showAds = true;

  // --- settings filled from remote configuration (keys and defaults in
  // VxGameManagerRemoteConfig.cpp) ---
  double forceUpdateVersion = 0;
  // The value a bound field holds when SetUpFirebaseRemoteConfigDefaultValues runs is registered
  // as the default of its key. Changing an initial value here therefore changes what a device gets
  // when the service has no value for that key.
  int64_t ShowRateDialog = 0;
  int hideRewarded = 0;
  int TimeBetweenInterstitials = 14;
  AdNetworkType adNetwork = AdNetworkType::ApplovinMax;
  int screenSleepTime = -1;
  bool showLunchNotifs = false, showNightNotifs = false, showEveningNotifs = false;
  bool delayNotificationPrompt = false;  // leave the notification permission alone at start-up
  bool CheckRatingVersion = false;
  bool OnlyFaceUserCassettes = false;
  int MaxAdRefetchDelay = 4;
  bool LogEventsToMonitoring = true;
  // The raw text of the setting. CheckAndSetConfigVariables parses it into the map below, so this
  // initial text gives example_event 0.1 and default_is_1 1.
  std::string EventSendProbabilityJson = "{\"example_event\": 0.1, \"default_is_1\": 1}";
  // Empty until the text above has been parsed. A text that fails to parse leaves the map as it
  // was, because the new map is assigned only after the whole text was accepted.
  std::map<std::string, float> EventSendProbability;
  // While this is false and allowOfflineMode is true, RemoteConfigSuccess stops the connection
  // pings.
  bool CloudSaveSourceOfTruth = false;
  // The master switch in front of the useVxAdsAB experiment: while it is false, GetVxAdsABC does
  // not look at the experiment at all.
  bool UseVxAds = false;
  int64_t SanityCheck = 0;
  std::string stagingVersion;
  int showAdsLevel = 10, bannerRefreshRate = 30, levelRewardMean = 4, timeBetweenRewarded = 0;
  int minRewardedVidCoins = 10;
  std::string showNoAds = "false";
  int showAtt = 1, cameraTest = 1, RatingTestEnabled = 0, QualitySettings = 3, DifficultyTest = -1;
  int OnlineDisabled = 0, OnlineRoomSize = 16, OnlineLobbyZoneLocked = -1, OnlinePropsEnabled = 1;
  std::string DisabledPlayerStaticInfoIDs = "[]";
  float shopRareDiscoveryChance = 0.2f;
  bool AdditionalTrophiesForWinStreak = true;
  std::string leaderboardBotNames = "['Kestrel','Moonfin','Ashgrove']";
  int leaderboardBotMaxTrophyToMimic = 4000;
  float leaderboardBotTrophyMultiplier = 0.92f;
  int leaderboardBotMaxTrophyLoadoutToUse = 4000;
  bool UseStorageForSaves = false, ShowRecommendedDecks = false, UsePinchTapes = true;
  float chestRareDiscoveryChance = 0.2f;
  int LowCurrencyAmount = 27500;
  // Only the value 1 lets CheckForKochavaEarlyStart begin the attribution start. The check waits
  // for remote configuration first because this number can be changed there.
  int DelayAdSdkInit = 1;
  int FireChurn = 0, FirePayer = 0, FireChurnPayer = 0, churnTest = 0;
  std::string RemotePopup;
  // The parsed form of RemotePopup. It is filled only when that text is a JSON object, so test it
  // before use.
  std::optional<RemoteConfigPopup> remotePopup;
  bool UseUpgradeRoad = false, AlwaysAllowAds = false, AllowDailySpin = false;
  // The experiment letters and values in one URI-escaped string, such as _A_0_B_2_C_0, rebuilt by
  // ConfigureExperimentVariables.
  std::string rConfigInfo;

  // --- carried-over settings, constructor values only ---
  int MaxMatchmakingPing = 90;
  float GeneralTrophyRangeSearchModifier = 1.5f;
  bool EnableReplayAsAI = true, StreakModifiesCassetteSelection = true;
  int BoostLimit = 2, EasyMatchupsOnReturn = 2, HoursAwayForEasyMatchups = 38, LeaderboardsEnabled = 1;
  bool RacePassEnabled = true, amazonMmbEnabled = true, sendAdRevenueEventToKochava = true;
  int rewardAmount = 1;
  std::string appsFlyerKey;  // from the build settings
  std::string RemoteAssetBundles;

  // The local-notification service of the same object (none where it fails).
  engine::Ref<standardmodules::Notifications::NotificationsService> notificationsManager;
  std::shared_ptr<platform::StoreReview> _reviewManager;
  std::shared_ptr<platform::StoreReview::ReviewInfo> _playReviewInfo;

  // The push registration token: written on the push service's thread.
  class SharedText {
   public:
    SharedText() = default;
    // A mutex cannot be copied, so a copy takes over the text alone and gets a mutex of its own.
    SharedText(const SharedText& other) : value_(other.Get()) {}
    // Get has released the other object's lock before Set takes this one. The two locks are never
    // held together, so assigning an object to itself, or two objects to each other from two
    // threads, cannot deadlock.
    SharedText& operator=(const SharedText& other) {
      Set(other.Get());
      return *this;
    }
    // Returns a copy, since a reference would let the caller read the string while another thread
    // replaces it.
    std::string Get() const {
      std::lock_guard lock(mutex_);
      return value_;
    }
    void Set(std::string value) {
      std::lock_guard lock(mutex_);
      value_ = std::move(value);
    }

   private:
    // Mutable so that the const Get can lock it.
    mutable std::mutex mutex_;
    std::string value_;
  };
  SharedText fcmToken;
  std::string firebaseID, adid;
  int pushNotifGrant = 0;

  // --- start-up state ---
  std::array<bool, 15> stageComplete{};
  bool LoadingStageUpdated = true;
  RemoteConfigStatus remoteConfigInitialized = RemoteConfigStatus::NotInit;
  bool localFirebaseInitialized = false;
  double remoteConfigStart = 0;
  // Built by the first FetchFirebaseConfig and kept, so a repeated fetch registers the same
  // defaults.
  std::optional<platform::DefaultsMap> defaults;
  std::string CurrentVersion;
  // While IsOfflineMode is true, CheckAndSetConfigVariables does nothing and GetExperimentValue
  // answers from the values cached on the device.
  bool IsOfflineMode = false, AdsReinitialized = false;
  bool NeedToUpdateGame = false, askedToUpdate = false, connectionPopupShowing = false;
  bool isInitCalled = false, isReadyToLoadNextLevel = false;
  std::shared_ptr<engine::AsyncOperation> async;
  std::vector<std::shared_ptr<engine::Task>> pendingJobs;
  // Parameterless callbacks, run once when the main scene is activated.
  using JobFinishedCallback = engine::Event<>;
  JobFinishedCallback onJobsFinished;
  bool jobSetupRan = false, mapLoaded = false, adManagerAwake = false, heldEventsFired = false;
  bool verifiedRemoteconfig = false, _seenNonPreload = false;
  // attResponded ends the consent wait in StartKochavaAndLoadGame early. InitKochava clears it
  // before it asks, so an older answer cannot cut the new wait short.
  bool HasKochavaInit = false, isInitKochavaEarlyCalled = false, attResponded = false;
  bool startAdManagerAfterATT = false;
  std::optional<std::deque<HeldEvent>> heldEvents;
  // canActivateFetchedConfig turns false once values from an earlier fetch have been applied, so
  // that the fetch of this run does not apply its own on top.
  bool canActivateFetchedConfig = true, isRemoteCofigVariablesSet = false;
  // Guards the time lookup: a second SetGameStartedTime() returns at once while this is true.
  bool FetchingNewGameStartTime = false;

  // --- static state of the run ---
  static inline float realtimeSinceStartup = -1;
  // Whole days that GetUtcNow adds to its result, whether that comes from the looked-up time or
  // from the device clock.
  static inline int advancingDays = 0;
  static std::vector<std::string> ExperimentLetters();  // "A" to "Y"
  // Keyed by upper-case letter. Each of the initial letters starts at 0, so an experiment without
  // a remote value reads as 0.
  static inline std::map<std::string, int> experimentValues = [] {
    std::map<std::string, int> values;
    for (auto& letter : ExperimentLetters()) values[letter] = 0;
    return values;
  }();
  // The map sorts its keys, so the order of rConfigInfo is kept apart. A new letter such as AA
  // goes behind Y here, while the map would place it between A and B.
  static inline std::vector<std::string> experimentValueOrder = ExperimentLetters();  // of experimentValues
  // Maps the upper-cased remote config key of an experiment to its upper-cased letter, which in
  // turn is the key into experimentValues.
  static inline std::map<std::string, std::string> experimentKeys;
  // A new run's static state (tests run many in one process).
  static void ResetStaticState();

  // --- the stage machine ---
  LoadingStage loadingStage() const { return _currentStage; }
  void setLoadingStage(LoadingStage value);
  // Raises the update flag and leaves _currentStage alone.
  void RecheckStage() { LoadingStageUpdated = true; }
  virtual void LoadingStageUpdate();
  virtual void JobSetup();
  virtual void InitCallback() {}
  virtual void OnHideGame(bool isGameShown);
  virtual void InitGame();
  virtual void InitOffline() {}
  virtual void InitLevels(bool skipFetch);
  virtual void LoadGame();
  virtual void OnConnectionEstablished() {}
  virtual void CheckToLoadNextLevel();
  virtual void CheckForUpdateProgressBar() { UpdateProgressBar(); }
  virtual void DisplayWifiErrorMessage(int errorCode);
  virtual void QuitGame();
  virtual bool isHighEndDevice() { return true; }
  virtual void InitFlowAll();
  virtual void AssetFetchFailed() {}
  virtual std::shared_ptr<engine::AsyncOperation> GetAsync() { return async; }
  virtual std::string GetGameRatingLink();
  virtual std::string GetUpdateGameLink();
  virtual void ConnectionFailed();
  // There is no sign-in by default, so the stage goes straight on. An override takes over the duty
  // of setting EnterMainScene when it is done.
  virtual void SignInStage() { setLoadingStage(LoadingStage::EnterMainScene); }
  virtual void RegisterAndroidNotificationChannel();

  std::shared_ptr<engine::AsyncOperation> LoadLevel(const std::string& sceneName);
  engine::Coroutine LoadALevel(std::string sceneName);
  static bool CheckIfNewVersionAvailable(const std::string& version, double minimum);
  bool CheckForConnectionIssues();
  void CheckForForceUpdateLatestGameVersion();
  void CheckForAdManagerWakeUp(std::function<void()> onWakeUpComplete);
  void HoldEvent(std::shared_ptr<SendableEvent> eventObject, const std::string& eventName);
  void FireHeldEvents();
  void WaitFor(std::shared_ptr<engine::Task> job);
  void StartConnectionPings();
  void StopConnectionPings();
  bool ConnectionCheck();
  void CheckForInitLevel();
  void CheckForHeldEvents();
  void UpdateProgressBar();

  // --- remote configuration and experiments ---
  virtual platform::DefaultsMap SetUpFirebaseRemoteConfigDefaultValues();
  // Returns the service's LastFetchStatus as an int. The caller goes on to activation only when it
  // equals Success.
  virtual int FetchConfigComplete(const std::shared_ptr<engine::Task>& fetchTask);
  virtual void SetConfigVariables();
  // Runs after both the bound fields and the experiment values are in place, so an override may
  // read either.
  virtual void OnExperimentsLoaded() {}
  engine::Coroutine FetchFirebaseConfig();
  // Defined in VxGameManagerRemoteConfig.cpp, so it can be used only from there. A caller
  // elsewhere would need the definition moved into this header.
  template <class T>
  std::shared_ptr<T> trySafeStartFirebaseTask(const std::string& taskName,
                                              const std::function<std::shared_ptr<T>()>& getTask);
  bool verifyFirebaseTaskResult(const std::shared_ptr<engine::Task>& task, const std::string& taskName);
  void ActivateConfigComplete(const std::shared_ptr<engine::TaskOf<bool>>& activateTask);
  void RemoteConfigSuccess(bool flagVersionRan);
  void CheckAndSetConfigVariables();
  void ConfigureExperimentVariables();
  int GetExperimentValue(const std::string& experimentName, int defaultDevelopmentValue);
  VxAdsAB GetVxAdsABC();
  int overrideVxAdsAB = -1;

  // --- the game clock and its time lookup ---
  static State TimeUpdateStatus();
  static void SetTimeUpdateStatus(State value);
  static engine::DateTime GameStartedTime();
  // Stores a known time. The overload without a parameter is the coroutine that looks the time up
  // and ends here through verifyTimeTaskResult.
  static void SetGameStartedTime(engine::DateTime value);
  static engine::DateTime GetUtcNow();
  static int64_t GetUtcNowTicks() { return GetUtcNow().ticks; }
  static int64_t GetUtcNowUnixTimestamp() { return GetUtcNow().ToUnixSecondsInt(); }
  engine::Coroutine SetGameStartedTime();
  using TimeSource = std::pair<std::string, std::function<engine::TaskPtr<engine::DateTime>()>>;
  static std::vector<TimeSource>& TimeSources();
  engine::TaskPtr<engine::DateTime> trySafeStartTimeTask(const std::string& taskName,
                                                         const TimeSource::second_type& starter);
  bool verifyTimeTaskResult(const engine::TaskPtr<engine::DateTime>& task, const std::string& taskName,
                            engine::DateTime requestStart);

  // --- app services ---
  engine::CoroutineHandle RunCoroutine(engine::Coroutine routine);
  void SendANRPreloadStateEvent(const std::string& preloadEvent);
  engine::Coroutine LaunchGoogleReviewPrompt();
  // The push-messaging sign-in, run when the main scene is activated; this
  // build has nothing to do in it.
  virtual void OneSignalInit() {}

  // --- attribution start ---
  void InitKochava(bool requestAtt);
  void CheckForKochavaEarlyStart();
  bool IsAttEnabled() const { return true; }

  // --- notifications, push messages, review prompt, store links, volumes ---
  engine::Coroutine InitNotification();
  void RegisterMissYouNotification();
  virtual void OnTokenReceived(const void* sender, const platform::TokenReceivedEventArgs& token);
  virtual void VxOnTokenReceivedCallback() {}
  // Called on the push service's thread: hands the message to the main thread.
  virtual void OnMessageReceived(const void* sender, const platform::MessageReceivedEventArgs& e);
  void SendAchievementEvent();
  virtual void ShowRatePopup(engine::Transform* parentCanvasToShowFakePopup);
  void StartGoogleReview();
  engine::Coroutine RequestGoogleReview();
  std::string GetStoreName();
  float SfxVolume() const;
  void SetSfxVolume(float value);
  float MusicVolume() const;
  void SetMusicVolume(float value);
  void RunActionIn1Tick(std::function<void()> action);
  void SetOneSignalProps();
  void OneSignalSignOut() {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 protected:
  // The stages' actions.
  virtual void RunStage(LoadingStage stage);
  void RemoteConfigWait();
  void EnterMainScene();
  void OnDependenciesChecked(int status);
  // After the connection-error dialog: fetch configuration and time again,
  // then run the connection check once more.
  engine::Coroutine RetryConnection();
  engine::Coroutine StartKochavaAndLoadGame(bool requestAtt, float delay);
  engine::Coroutine CallKochavaStart();
  engine::Coroutine ContinueKochavaInit();
  void SetRemoteConfigFailed();
  void InitTips();

 private:
  LoadingStage _currentStage = LoadingStage::GameManagerInit;
  bool connectionRetryRunning_ = false;
  bool missingLoadReported_ = false;
  int logListener_ = 0, threadedLogListener_ = 0;
  int pushTokenHandler_ = 0, pushMessageHandler_ = 0;
  void HandleMessage(const platform::PushMessage& message);
  void StopPushMessages();
  // Static like the start time below, so a later manager object in the same process begins with
  // the values of the earlier one unless they are reset.
  static inline State _timeUpdateStatus = State::Pending;
  // Meaningful only while the status above is Success, which GameStartedTime() enforces by
  // throwing.
  static inline engine::DateTime _gameStartedTime;
};

}  // namespace StandardModule
