/*
 * Runs the manager's loading stages from the preload scene to the main scene and checks order,
 * waits, failures and retries. The fixture boots the app, and tests steer it through the
 * configuration server, network switches, hooks and preferences. Progress is read from the logged
 * stages, the manager's fields and the open dialog. Conditions are polled once per frame, so waits
 * are bounded by frame counts, and later runs are made with Restart on the same saved data.
 */
#include <optional>

#include "StartupFixture.h"
#include "engine/ui/Canvas.h"

namespace startup_test {
namespace {

// The numbers are LoadingStage values in the order they run, which is not ascending: 8 follows 10
// and 14 comes before 11. So whether a stage has been left cannot be told by comparing numbers. 7
// and 12 do not occur in a normal start.
const std::vector<int> kFullOrder{0, 1, 2, 3, 4, 5, 6, 9, 10, 8, 14, 11, 13};

TEST_F(StartupTest, BootsThroughEveryStageInOrderToTheMainScene) {
  int wokeAds = 0;
  // The callback passed in is ignored, and the start-up must still reach the main scene.
  StandardModule::Hooks().adManagerWakeUp = [&](std::function<void()>) { ++wokeAds; };
  Boot();
  ASSERT_TRUE(RunToMainScene());
  Frames(2);
  EXPECT_EQ(StageOrder(), kFullOrder);
  EXPECT_EQ(manager()->remoteConfigInitialized, Status::Success);
  EXPECT_EQ(manager()->gameObject()->name(), "__app") << "the manager outlives the scene change";
  EXPECT_EQ(wokeAds, 1);
  // The version text "1.5" is stored as a float; 1.5 has an exact binary form, so comparing for
  // equality is sound.
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("VersionRan"), 1.5f);
  EXPECT_FALSE(log.Contains("INCORRECT"));
}

TEST_F(StartupTest, FirstStageWaitsForThePreloadScene) {
  engine::SceneManager::RegisterScene("Other", [] {
    engine::GameObject::Create("__app")->AddComponent<VxGameManager>();
  });
  // This scene has another name than "_preload" and its object lacks the DDOL component, so the
  // machine stays in its first stage, reports no stage and logs the missing component.
  engine::SceneManager::LoadScene("Other");
  Frames(10);
  EXPECT_EQ(manager()->loadingStage(), LoadingStage::GameManagerInit);
  EXPECT_TRUE(manager()->LoadingStageUpdated);
  EXPECT_TRUE(StageOrder().empty());
  EXPECT_TRUE(log.Contains("_app Gameobject DOESN'T HAVE DDOL!"));
}

TEST_F(StartupTest, StageSetterRefusesStagesAlreadyLeft) {
  Boot();
  RunUntil([&] { return manager()->loadingStage() == LoadingStage::ConnectionCheck; });
  log.Clear();
  // Setting the current stage again is accepted without complaint; going back to RemoteConfig is
  // logged and leaves the value as it was.
  manager()->setLoadingStage(LoadingStage::ConnectionCheck);
  EXPECT_FALSE(log.Contains("already-complete"));
  manager()->setLoadingStage(LoadingStage::RemoteConfig);
  EXPECT_TRUE(log.Contains("Tried to reset LoadingStage to an already-complete value: RemoteConfig!"));
  EXPECT_EQ(manager()->loadingStage(), LoadingStage::ConnectionCheck);
}

// A progress bar as the loading screen has it: a background of 260 x 10 on
// a canvas, and its filled part growing from the left edge.
struct ProgressBar {
  engine::RectTransform *background, *fill;

  explicit ProgressBar(VxGameManager& m) {
    auto* canvas = engine::Canvas::Create("Bar");
    engine::DontDestroyOnLoad(canvas->gameObject());  // outlives _preload
    background = engine::RectTransform::Create("ProgressBarBackground", canvas->transform());
    background->setSizeDelta({260, 10});
    fill = engine::RectTransform::Create("ProgressBarPercent", background);
    // Both anchors sit on the left edge, so the width comes from the size alone and not from the
    // parent, and the pivot at 0 makes the bar grow to the right.
    fill->setAnchorMin({0, 0.5f});
    fill->setAnchorMax({0, 0.5f});
    fill->setPivot({0, 0.5f});
    m.ProgressBarBackground = background;
    m.ProgressBarPercent = fill;
  }
  float width() const { return fill->rect().width; }
};

TEST_F(StartupTest, ProgressBarWidthIsTheStageNumberOverThirteenOfTheBackground) {
  auto* m = engine::GameObject::Create("__app")->AddComponent<VxGameManager>();
  ProgressBar bar(*m);
  m->UpdateProgressBar();
  EXPECT_EQ(bar.width(), 0.0f) << "empty before the main-scene load exists";

  // An operation that never runs is enough, because the bar asks only whether a load exists.
  m->async = std::make_shared<engine::AsyncOperation>();
  struct Case {
    LoadingStage stage;
    float width;
  };
  // The stages in the order they run once the load exists.
  const Case cases[] = {{LoadingStage::LoadMainScene, 180},
                        {LoadingStage::KochavaInit, 200},
                        {LoadingStage::AuthCheck, 160},
                        {LoadingStage::SignInPrompt, 280},  // wider than the background
                        {LoadingStage::EnterMainScene, 220},
                        {LoadingStage::AdManagerInit, 260}};
  for (const Case& c : cases) {
    m->setLoadingStage(c.stage);
    m->UpdateProgressBar();
    EXPECT_NEAR(bar.width(), c.width, 1e-3f) << StandardModule::LoadingStageName(c.stage);
    EXPECT_EQ(bar.fill->rect().height, 10.0f);
  }
}

TEST_F(StartupTest, ProgressBarIsEmptyUntilTheLoadThenFollowsTheStageNumber) {
  // The bar needs a manager, which exists only once the scene is being built, so it is filled in
  // from configure.
  std::optional<ProgressBar> bar;
  engine::Text* caption = nullptr;
  configure = [&](VxGameManager& m) {
    bar.emplace(m);
    caption = engine::RectTransform::Create("Loading", bar->background)->gameObject()->AddComponent<engine::Text>();
    m.LoadingText = caption;
  };
  Boot();
  std::vector<float> widths;
  for (int i = 0; i < 1200 && !InMainScene(); ++i) {
    // Sampled before the frame, since the load may begin during it. The frame in which it begins
    // falls under neither check below.
    bool loading = manager()->async != nullptr;
    Frames(1);
    if (!loading && !manager()->async) {
      EXPECT_EQ(bar->width(), 0.0f);
    }
    if (loading && (widths.empty() || widths.back() != bar->width())) widths.push_back(bar->width());
  }
  // Drawn after each step, so it shows the stage the step moved on to: the
  // bar goes back and forth, 14/13 of the background at SignInPrompt.
  std::vector<float> expected;
  // Stage 8 is in the full order but not here, because no frame ends on it: the machine passes
  // through it within a single frame. Equal neighbouring widths were folded above, so each stage
  // appears once however long it lasts.
  for (int stage : {10, 14, 11, 13}) expected.push_back(260.0f * static_cast<float>(stage) / 13.0f);
  ASSERT_EQ(widths.size(), expected.size());
  for (size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], expected[i], 1e-3f);
  EXPECT_EQ(caption->text(), "Loading ...");
}

TEST_F(StartupTest, FirstRunWithoutNetworkFailsAfterFiveSecondsAndShowsCode100) {
  platform::RemoteConfigService::SetNetworkAvailable(false);
  Boot();
  RunUntil([&] { return Dialog() != nullptr; });
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->title, "Connection Error");
  EXPECT_EQ(Dialog()->message, "Please try again! \nError Code: 100");
  EXPECT_EQ(manager()->remoteConfigInitialized, Status::Failed);
  EXPECT_GE(manager()->realtimeSinceStartup, 5.0f) << "a version's first run waits 5 s";
  EXPECT_TRUE(log.Contains("Failed fetching remote config."));

  // Asking for the stage again while the dialog is open must not stack a second one on top.
  manager()->RecheckStage();
  Frames(3);
  EXPECT_EQ(platform::NativeDialogPlatform::OpenDialogs().size(), 1u) << "one dialog at a time";
  Seconds(3);
  EXPECT_EQ(manager()->loadingStage(), LoadingStage::ConnectionCheck) << "the start-up waits behind the dialog";
}

TEST_F(StartupTest, PressingTheConnectionDialogAfterTheNetworkReturnsFinishesTheStartUp) {
  platform::RemoteConfigService::SetNetworkAvailable(false);
  Boot();
  RunUntil([&] { return Dialog() != nullptr; });
  ASSERT_NE(Dialog(), nullptr);

  // Still down: the retry shows the dialog again, now that the time was reset.
  platform::NativeDialogPlatform::Press(Dialog()->id, 0);
  // The press throws away the failed results: the time lookup is pending again and the
  // configuration counts as not initialised, so the retry is a real one.
  EXPECT_EQ(VxGameManager::TimeUpdateStatus(), VxGameManager::State::Pending);
  EXPECT_EQ(manager()->remoteConfigInitialized, Status::NotInit);
  RunUntil([&] { return Dialog() != nullptr; }, 600);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->message, "Please try again! \nError Code: 100");

  // The network has to be back before the press, because the press is what starts the retry.
  platform::RemoteConfigService::SetNetworkAvailable(true);
  platform::NativeDialogPlatform::Press(Dialog()->id, 0);
  ASSERT_TRUE(RunToMainScene(600));
  // The order is the same as in an undisturbed start, so the retries do not report any earlier
  // stage again.
  EXPECT_EQ(StageOrder(), kFullOrder);
  EXPECT_EQ(manager()->remoteConfigInitialized, Status::Success);
  EXPECT_FALSE(manager()->IsOfflineMode);
}

TEST_F(StartupTest, OfflineModeReachesTheMainSceneAndStartsAdsAgainWhenTheNetworkReturns) {
  int wokeAds = 0, startedAds = 0;
  StandardModule::Hooks().adManagerWakeUp = [&](std::function<void()>) { ++wokeAds; };
  StandardModule::Hooks().startAdSdk = [&] { ++startedAds; };
  platform::RemoteConfigService::SetNetworkAvailable(false);
  // Reachability as the engine reports it is separate from the configuration service's network
  // switch, so both are turned off.
  engine::Application::Facts().internetReachability = engine::NetworkReachability::NotReachable;
  configure = [](VxGameManager& m) { m.allowOfflineMode = true; };
  Boot();
  ASSERT_TRUE(RunToMainScene());
  Frames(2);
  EXPECT_EQ(StageOrder(), kFullOrder);
  EXPECT_TRUE(manager()->IsOfflineMode);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(StandardModules::DeviceInfo::PingProvider::Instance()->Running());
  EXPECT_EQ(wokeAds, 1) << "remote configuration Failed still lets the ads start";
  EXPECT_EQ(startedAds, 0);

  // Only the engine's reachability comes back while the configuration service stays cut off, so
  // that change alone is enough to start the ads.
  engine::Application::Facts().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  Frames(3);
  EXPECT_EQ(startedAds, 1);
}

TEST_F(StartupTest, LaterRunWithASlowFetchMovesOnAfterTheShortWait) {
  Boot();
  ASSERT_TRUE(RunToMainScene());
  Restart();
  // Clears the mark that fetched values are waiting; with it set, the start would activate them
  // early and not depend on the slow fetch.
  engine::PlayerPrefs::SetInt("configFetchedAndWaiting", 0);
  WriteServer(R"({"RemoteConfigSanityCheck": 99, "timeBetweenInterstitials": 30})");
  // Set after Restart, which replaces the service instance that holds the script.
  service().script.fetchLatencySeconds = 2;
  Boot();
  RunUntil([&] { return manager()->loadingStage() != LoadingStage::RemoteConfig && manager()->defaults; });
  EXPECT_EQ(manager()->remoteConfigInitialized, Status::Success);
  EXPECT_LT(manager()->realtimeSinceStartup, 1.0f);
  EXPECT_TRUE(log.Contains("Moving on without remote config because it's taking too long"));
  ASSERT_TRUE(RunToMainScene());
  // Three seconds outlast the two-second fetch, so the new value has arrived and is marked as
  // waiting, yet the manager still holds 14 and not the server's 30.
  Seconds(3);
  EXPECT_EQ(manager()->TimeBetweenInterstitials, 14) << "fetched later in the run: not read in this run";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("configFetchedAndWaiting"), 1);

  // The next start activates the waiting values early and reads them.
  Restart();
  Boot();
  RunUntil([&] { return manager()->isRemoteCofigVariablesSet; });
  EXPECT_EQ(manager()->TimeBetweenInterstitials, 30);
  EXPECT_TRUE(log.Contains("Remote Config was already activated"));
}

TEST_F(StartupTest, ValuesNeverReadLeaveTheSanityCheckErrorOnce) {
  Boot();
  ASSERT_TRUE(RunToMainScene());
  Restart();
  engine::PlayerPrefs::SetInt("configFetchedAndWaiting", 0);
  // Ten seconds is longer than the whole start-up takes, so the main scene is entered before any
  // fetched value can be read.
  service().script.fetchLatencySeconds = 10;
  Boot();
  ASSERT_TRUE(RunToMainScene());
  Frames(30);
  size_t errors = 0;
  // Each match adds 1. Counting is needed because Contains cannot tell one error from one per
  // frame.
  for (auto& l : log.lines()) errors += l.message.find("values are INCORRECT") != std::string::npos;
  EXPECT_EQ(errors, 1u);
}

TEST_F(StartupTest, ForcedUpdateStopsAtTheVersionCheckBehindItsDialog) {
  // The fixture runs as version 1.5, which is below the required 2.0.
  WriteServer(R"({"forceUpdateVersion": 2.0})");
  Boot();
  RunUntil([&] { return Dialog() != nullptr; });
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->title, "Update required");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Frames go on while the time scale is 0, so the machine gets its chances to advance and must
  // still stay at this stage.
  Frames(30);
  EXPECT_EQ(manager()->loadingStage(), LoadingStage::VersionCheck);
  // The link is set while the dialog is already open, which shows that it is read at the press and
  // not when the dialog is built.
  manager()->updateGameLink = "market://details?id=test";
  platform::NativeDialogPlatform::Press(Dialog()->id, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(manager()->askedToUpdate);
  EXPECT_EQ(engine::Application::Facts().openedUrls.back(), "market://details?id=test");
}

struct VersionCase {
  const char* version;
  double minimum;
  bool expected;
  bool logsError;
};

TEST_F(StartupTest, NewVersionTest) {
  // A version is outdated only if it is strictly below the minimum: 1.0 against 1.1 is, 1.0
  // against 1 is not, and a minimum of 0 asks for nothing. Text such as "1.0.0" is not a single
  // number, so it logs an error and answers false.
  for (auto c : {VersionCase{"1.0", 1.1, true, false}, VersionCase{"1.0", 0, false, false},
                 VersionCase{"1.0", 0.9, false, false}, VersionCase{"1.0", 1, false, false},
                 VersionCase{"1.0.0", 1.1, false, true}}) {
    log.Clear();
    EXPECT_EQ(VxGameManager::CheckIfNewVersionAvailable(c.version, c.minimum), c.expected) << c.version;
    EXPECT_EQ(log.Contains("Could not parse update version \"1.0.0\""), c.logsError) << c.version;
  }
}

TEST_F(StartupTest, UnparsableVersionTextIsLoggedAndTheStartUpGoesOn) {
  engine::Application::Facts().version = "1.0.0";
  Boot();
  ASSERT_TRUE(RunToMainScene());
  EXPECT_TRUE(log.Contains("Could not parse version \"1.0.0\""));
  // No number could be read from the text, so nothing is stored under the key that marks a version
  // as having run.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("VersionRan"));
}

TEST_F(StartupTest, FailedDependencyCheckStillMovesOn) {
  platform::DependencyCheck::script().status = 2;
  Boot();
  RunUntil([&] { return manager()->loadingStage() == LoadingStage::RemoteConfig; });
  EXPECT_FALSE(manager()->localFirebaseInitialized);
  // This flag means that the check has finished, not that it succeeded; the manager's own flag
  // above tells the failure, and the remote configuration then counts as Failed.
  EXPECT_TRUE(StandardModule::FirebaseInitializer::initialized);
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: 2"));
  EXPECT_EQ(manager()->remoteConfigInitialized, Status::Failed);
}

TEST_F(StartupTest, DependencyCheckThatCannotStartDoesNotHoldTheMachine) {
  platform::DependencyCheck::script().throwAtStart = true;
  Boot();
  // The limit is a mere 30 frames, so a machine that waited for the check would be caught. A check
  // that throws at its start is reported with the status -1.
  RunUntil([&] { return manager()->loadingStage() == LoadingStage::RemoteConfig; }, 30);
  EXPECT_EQ(manager()->loadingStage(), LoadingStage::RemoteConfig);
  EXPECT_TRUE(log.Contains("could not be started"));
  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: -1"));
}

TEST_F(StartupTest, PendingJobHoldsActivationAndTheFinishCallbacksRunOnce) {
  auto job = std::make_shared<engine::TaskOf<void>>();
  int finished = 0;
  configure = [&](VxGameManager& m) {
    // The job is registered before the first frame, so the start-up knows of it from the
    // beginning. It is held open by the test until SetResult.
    m.WaitFor(job);
    m.onJobsFinished.Add([&] { ++finished; });
  };
  Boot();
  Frames(1);
  EXPECT_EQ(manager()->onJobsFinished.Count(), 2u) << "the first frame adds the push-messaging sign-in";
  RunUntil([&] { return manager()->loadingStage() == LoadingStage::EnterMainScene; });
  // The stages run on to EnterMainScene while the job is pending; only the switch to the main
  // scene and the callbacks wait for it.
  Frames(30);
  EXPECT_FALSE(InMainScene());
  EXPECT_EQ(finished, 0);
  job->SetResult();
  ASSERT_TRUE(RunToMainScene(10));
  Frames(5);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(manager()->onJobsFinished.Empty()) << "they run once";
}

TEST_F(StartupTest, MainSceneLoadNotStartedIsTriedAgainUntilItStarts) {
  bool ready = false;
  // While this answers false the main scene's load does not start, so the last step finds no
  // operation to finish and has to try again. The reference lets the test flip the answer later.
  StandardModule::Hooks().assetBundlesReady = [&] { return ready; };
  Boot();
  RunUntil([&] { return manager()->loadingStage() == LoadingStage::EnterMainScene; });
  Seconds(3);
  EXPECT_FALSE(InMainScene());
  EXPECT_TRUE(log.Contains("Somehow, we have attempted to enter the main scene while async"));
  ready = true;
  ASSERT_TRUE(RunToMainScene(200));
}

TEST_F(StartupTest, ScreenSleepTimeIsAppliedOnlyForTheEngineConstants) {
  for (int value : {-1, -2, 5}) {
    configure = [value](VxGameManager& m) { m.screenSleepTime = value; };
    // 99 differs from each value tried, so an untouched setting can be told from an applied one:
    // -1 and -2 are taken over, while 5 leaves 99 and logs a message.
    engine::Application::Facts().sleepTimeout = 99;
    Restart();
    Boot();
    RunUntil([&] { return manager()->isInitCalled; });
    EXPECT_EQ(engine::Application::Facts().sleepTimeout, value == 5 ? 99 : value) << value;
    EXPECT_EQ(log.Contains("Screen sleep time is not according to"), value == 5) << value;
  }
}

TEST_F(StartupTest, AdsSwitchSeesOnlyTheConstructorValues) {
  engine::PlayerPrefs::SetString("noads", "true");
  Boot();
  Frames(3);
  EXPECT_FALSE(manager()->showAds);
  // Restart saves and reloads the preferences, so "noads" is still set in the second run and
  // AlwaysAllowAds has to win over it.
  Restart();
  configure = [](VxGameManager& m) { m.AlwaysAllowAds = true; };
  Boot();
  Frames(3);
  EXPECT_TRUE(manager()->showAds);
}

}  // namespace
}  // namespace startup_test
