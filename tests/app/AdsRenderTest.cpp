/*
 * Draws the game scene offscreen with ads on top and checks both the pixels and the ad state.
 * SetUp builds the scene with the ads still asleep; each test then calls Wake to choose network or
 * house ads, so a picture taken before Wake shows the bare game. The overlay's layout gives the
 * places to sample and tap, in a 540 by 960 frame measured from the bottom left. Time moves only
 * as the tests run frames or advance the clock, which makes the countdown texts exact.
 */
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DDOL.h"
#include "core/VxGameManager.h"
#include "engagement/GameAdManager.h"
#include "engagement/ads/RandomVxAdPrefab.h"
#include "engagement/ads/VxAdHosts.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "app/MenuScenes.h"
#include "frontend/AdOverlay.h"
#include "frontend/FrontEnd.h"
#include "frontend/PngWriter.h"
#include "game/MatchServices.h"
#include "game/scene/MainWorld.h"
#include "game/ui/UIController.h"
#include "platform/ServicePump.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/HeaderBiddingSdk.h"
#include "testkit/EngineFixture.h"

namespace {

using platform::ads::AdMediationSdk;
using StandardModule::VxGameManager;
using StandardModules::Ads::VxAdType;

// The game scene drawn offscreen with the ads over it, as a player sees them:
// the network's banner, interstitial and rewarded ad, and the house ads of a
// first run. Each picture is kept as a PNG (DOREDAZI_SHOTS names a folder to
// keep them in).
class AdsRenderTest : public testkit::EngineTest {
 protected:
  void SetUp() override {
    frontEnd = std::make_unique<frontend::FrontEnd>(frontend::FrontEndOptions{.window = false});
    // The skip returns from SetUp at once, so the scene and the manager are never made; TearDown
    // still runs and copes with that.
    if (frontEnd->mode() != frontend::FrontEndMode::Offscreen) GTEST_SKIP() << frontEnd->whyNotWindow();
    engine::Application::Facts().isDebugBuild = true;
    VxGameManager::ResetStaticState();
    platform::ServicePump::Clear();
    AdMediationSdk::Reset();
    platform::ads::HeaderBiddingSdk::Reset();
    RandomVxAdPrefab::AdInstances().clear();
    auto& script = AdMediationSdk::script();
    // Every load is filled and none fails, so a missing ad in a test is never down to chance.
    script.fillRate = 1;
    script.loadFailureRate = 0;
    RegisterVxAdHosts();
    engine::GameObject* app = engine::GameObject::Create("__app");
    app->AddComponent<StandardModule::DDOL>();
    manager = app->AddComponent<VxGameManager>();
    // Disabled so that the tests decide when the ads start, through Wake.
    manager->setEnabled(false);
    // Must come before the scene loads below, and later ones in the tests, or the manager would go
    // with the old scene.
    engine::DontDestroyOnLoad(app);
    MatchServices::Reset();
    MatchServices::Get().TeamName = "Brazil";
    RegisterMainScene();
    engine::SceneManager::LoadScene("Main");
    Frames(30);
  }
  void TearDown() override {
    frontEnd.reset();
    platform::ServicePump::Clear();
    AdMediationSdk::Reset();
  }

  // Starts the ads and runs four seconds for them to load and show. A first run gets the house ads
  // by way of the experiment: key USEVXADSAB maps to "A", and "A" to the first-session variant.
  // Otherwise the session is marked as a later one, which leaves the network's ads. These settings
  // and the connection to the match services have to be in place before WakeUp.
  void Wake(bool firstRun) {
    if (firstRun) {
      manager->UseVxAds = true;
      VxGameManager::experimentKeys["USEVXADSAB"] = "A";
      VxGameManager::experimentValues["A"] = static_cast<int>(VxGameManager::VxAdsAB::FirstSession120Seconds);
    } else {
      engine::PlayerPrefs::SetInt("firstSession", 0);
    }
    auto* ads = Assets::Scripts::Ads::GameAdManager::Instance();
    MatchServices::ConnectAdManager(*ads);
    ads->WakeUp({});
    Seconds(4);
  }

  // The frame as drawn, also kept as `name`.png.
  std::vector<uint8_t> Shot(const std::string& name) {
    frontEnd->Render();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(frontEnd->ReadFrame(rgba, w, h));
    const char* folder = std::getenv("DOREDAZI_SHOTS");
    // Without the variable the picture goes to the test's own data folder: Shot("banner") writes
    // ads-banner.png there.
    const std::string path = (folder ? std::string(folder) : dataDir.string()) + "/ads-" + name + ".png";
    std::string error;
    EXPECT_TRUE(frontend::WritePng(path, w, h, rgba, error)) << error;
    return rgba;
  }
  // The pixel at (x, y) from the bottom left.
  static engine::Color Pixel(const std::vector<uint8_t>& rgba, float x, float y) {
    // Four bytes a pixel, 540 pixels a row, bottom row first: (20, 20) starts at byte (20 * 540 +
    // 20) * 4 = 43280. Fractions of a coordinate are cut off.
    const size_t i = (static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
  }
  static bool Near(engine::Color a, engine::Color b) {
    // Allows a difference of up to 7 steps of 255 in each channel; alpha is not compared.
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
  }
  // A tap as the window delivers it; true when the ads took it.
  bool Tap(frontend::AdOverlay& overlay, engine::Rect at) {
    const engine::Vector2 p{at.x + at.width / 2, at.y + at.height / 2};
    bool took = overlay.Handle({engine::InputEvent::Kind::PointerDown, 0, p}, 540, 960);
    // Handle stands before `took` so that the release is delivered even when the press was
    // refused; the tap counts only if both were taken.
    took = overlay.Handle({engine::InputEvent::Kind::PointerUp, 0, p}, 540, 960) && took;
    return took;
  }

  // Every button and text of the game's screens now showing that reaches
  // into `banner` (the ads' own are left out).
  static std::vector<std::string> UnderTheBanner(engine::Rect banner) {
    std::vector<std::string> covered;
    auto check = [&](engine::Component* part) {
      if (!part->isActiveAndEnabled() || part->GetComponentInParent<RandomVxAdPrefab>()) return;
      engine::Rect r = engine::RectTransform::Of(part->gameObject())->worldRect();
      // Strict comparisons, so parts that merely touch do not count: a button starting at y = 50
      // is clear of a strip that ends at 50.
      if (r.yMin() < banner.yMax() && r.yMax() > banner.yMin() && r.xMin() < banner.xMax() && r.xMax() > banner.xMin())
        covered.push_back(part->gameObject()->name());
    };
    for (auto* button : engine::FindObjectsOfType<engine::Button>()) check(button);
    // An empty text draws nothing, so it cannot be covered.
    for (auto* text : engine::FindObjectsOfType<engine::TextGraphic>())
      if (!text->text().empty()) check(text);
    return covered;
  }
  // The menu and the play screen (with its advance offer and first-shot hint
  // up) under the banner now showing, kept as ads-`name`-menu.png and
  // ads-`name`-play.png.
  void ExpectTheBottomRowsClearOf(const std::string& name, const std::function<engine::Rect()>& banner) {
    app::RegisterMenuScenes();
    for (const char* scene : {"MainMenu", "Main"}) {
      SCOPED_TRACE(scene);
      engine::SceneManager::LoadScene(scene);
      Frames(30);
      if (std::string(scene) == "Main") {
        ASSERT_TRUE(UIController::Instance && UIController::Instance->advanceRewardedBtn);
        // Switched on by hand, because its button must be on screen for the check to see it.
        UIController::Instance->advanceRewardedBtn->SetActive(true);
      }
      Frames(1);
      Shot(name + (std::string(scene) == "Main" ? "-play" : "-menu"));
      // Asked for anew in each scene, once the scene has settled.
      const engine::Rect strip = banner();
      // A missing banner comes back as an empty rectangle, which overlaps nothing; without this
      // check the next one would pass with no banner at all.
      EXPECT_GE(strip.height, 50);
      EXPECT_EQ(UnderTheBanner(strip), std::vector<std::string>{});
    }
  }

  // Owned by its game object; the fixture only borrows it.
  VxGameManager* manager = nullptr;
  std::unique_ptr<frontend::FrontEnd> frontEnd;
};

// The strip comes from the overlay's layout, since the network's banner is not part of the scene.
TEST_F(AdsRenderTest, NothingOfTheMenuOrThePlayScreenIsUnderTheNetworkBanner) {
  Wake(false);
  ExpectTheBottomRowsClearOf("network-banner", [] {
    auto layout = frontend::AdOverlay::Current(540, 960);
    return layout.banner ? layout.banner->strip : engine::Rect{};
  });
}

// The house banner is a scene object, so its strip is measured from its host's canvas.
TEST_F(AdsRenderTest, NothingOfTheMenuOrThePlayScreenIsUnderTheHouseBanner) {
  Wake(true);
  ExpectTheBottomRowsClearOf("house-banner", [] {
    RandomVxAdPrefab* host = RandomVxAdPrefab::Registered(VxAdType::VxBanner);
    return host && host->hostCanvas ? engine::RectTransform::Of(host->hostCanvas->gameObject())->worldRect()
                                    : engine::Rect{};
  });
}

TEST_F(AdsRenderTest, TheBannerSitsAtTheFootOverTheGame) {
  // Taken before Wake, as the reference for the same pixels without a banner.
  const std::vector<uint8_t> bare = Shot("no-banner");
  Wake(false);
  auto layout = frontend::AdOverlay::Current(540, 960);
  ASSERT_TRUE(layout.banner.has_value());
  EXPECT_EQ(layout.banner->strip.y, 0);
  EXPECT_EQ(layout.banner->strip.height, 50);
  const std::vector<uint8_t> shown = Shot("banner");
  const engine::Color background = layout.banner->creative.background;
  // Two pixels left of the title and three up from the foot lies plain banner background, clear of
  // the lettering.
  EXPECT_TRUE(Near(Pixel(shown, layout.banner->creative.title.x - 2, 3), background));
  EXPECT_FALSE(Near(Pixel(bare, layout.banner->creative.title.x - 2, 3), background));
  EXPECT_TRUE(Near(Pixel(shown, 270, 600), Pixel(bare, 270, 600))) << "the game above is untouched";
  frontend::AdOverlay overlay;
  EXPECT_TRUE(Tap(overlay, layout.banner->creative.area));
  EXPECT_FALSE(Tap(overlay, {200, 500, 10, 10})) << "a tap on the game stays the game's";
}

TEST_F(AdsRenderTest, AnInterstitialCoversTheScreenAndClosesByItsButton) {
  Wake(false);
  // Interstitials keep a spacing that runs from the manager's start; the four seconds in Wake are
  // not enough to get past it.
  clock->Advance(20);
  MatchServices::Get().showLoadedInterstitials(0);
  Frames(2);
  auto layout = frontend::AdOverlay::Current(540, 960);
  ASSERT_TRUE(layout.fullScreen.has_value());
  EXPECT_FALSE(layout.fullScreen->closable);
  EXPECT_EQ(layout.fullScreen->noticeText, "Close in 2 s");
  Shot("interstitial-wait");
  Seconds(2.5f);
  // A layout is a snapshot of the moment it was asked for, so it is read again after the wait to
  // see the close button open up.
  layout = frontend::AdOverlay::Current(540, 960);
  ASSERT_TRUE(layout.fullScreen->closable);
  const std::vector<uint8_t> shown = Shot("interstitial");
  EXPECT_TRUE(Near(Pixel(shown, 20, 20), layout.fullScreen->creative.background)) << "the whole screen";
  frontend::AdOverlay overlay;
  EXPECT_TRUE(Tap(overlay, layout.fullScreen->close));
  Frames(2);
  EXPECT_FALSE(AdMediationSdk::ShownFullScreen().has_value());
}

// The reward falls due after five seconds, and the 5.5 second wait passes that once. The count
// must be exactly 1, so a reward given twice fails as well as one not given.
TEST_F(AdsRenderTest, ARewardedAdCountsDownToItsRewardAndClosesByTheBackKey) {
  Wake(false);
  int rewards = 0;
  MatchServices::Get().OnRewardedVideoRewardGivenCallback.Add([&] { ++rewards; });
  ASSERT_TRUE(MatchServices::Get().IsRewardedLoaded());
  MatchServices::Get().showLoadedRewarded(0);
  Frames(2);
  auto layout = frontend::AdOverlay::Current(540, 960);
  ASSERT_TRUE(layout.fullScreen.has_value());
  EXPECT_EQ(layout.fullScreen->noticeText, "Reward in 5 s");
  Shot("rewarded");
  Seconds(5.5f);
  layout = frontend::AdOverlay::Current(540, 960);
  EXPECT_EQ(layout.fullScreen->noticeText, "Reward earned");
  Shot("rewarded-earned");
  EXPECT_EQ(rewards, 1);
  frontend::AdOverlay overlay;
  EXPECT_TRUE(overlay.Handle({engine::InputEvent::Kind::KeyDown, 0, {}, engine::KeyCode::Escape}, 540, 960));
  Frames(2);
  EXPECT_FALSE(AdMediationSdk::ShownFullScreen().has_value());
}

TEST_F(AdsRenderTest, TheHouseAdsOfAFirstRunShowAndClose) {
  Wake(true);
  RandomVxAdPrefab* banner = RandomVxAdPrefab::Registered(VxAdType::VxBanner);
  ASSERT_TRUE(banner && banner->currentAd);
  const std::vector<uint8_t> withBanner = Shot("house-banner");
  int rewards = 0, dismissals = 0;
  MatchServices::Get().OnRewardedVideoRewardGivenCallback.Add([&] { ++rewards; });
  MatchServices::Get().OnRewardedVideoDismissedCallback.Add([&] { ++dismissals; });
  ASSERT_TRUE(MatchServices::Get().IsRewardedLoaded());
  // The same call that shows the network's rewarded ad; in a first run the house full-screen ad
  // answers it, and closing that ad both rewards and dismisses.
  MatchServices::Get().showLoadedRewarded(0);
  Frames(2);
  RandomVxAdPrefab* full = RandomVxAdPrefab::Registered(VxAdType::VxInterstitial);
  ASSERT_TRUE(full && full->currentAd);
  const std::vector<uint8_t> withFull = Shot("house-fullscreen");
  // One pixel in mid-screen tells the story: it changes while the ad covers the game and must
  // return to its earlier colour after closing.
  EXPECT_FALSE(Near(Pixel(withFull, 270, 600), Pixel(withBanner, 270, 600)));
  full->closeButton->onClick();
  Frames(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(dismissals, 1);
  const std::vector<uint8_t> closed = Shot("house-closed");
  EXPECT_TRUE(Near(Pixel(closed, 270, 600), Pixel(withBanner, 270, 600)));
}

}  // namespace
