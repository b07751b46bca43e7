/*
 * Exercises the house ads end to end: links between games, ad hosts, click reports and the screen
 * strip that makes room for a banner. Most tests run on the AdsTest fixture, act on a game link, a
 * host or a controller, then read back the events that were sent, the log or the object tree.
 * Reported events are found by name through Sent and their payload read through Field. Tests that
 * need live hosts call UseHouseAds before WakeAndSettle and then fetch a host by its ad type.
 */
#include "AdsFixture.h"
#include "engagement/ads/AdPanel.h"
#include "engagement/ads/GameLinking.h"
#include "engagement/ads/ScreenController.h"
#include "engagement/ads/TrackingUtil.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"

namespace ads_test {
namespace {

using Games = GameLinking::Games;
using StandardModules::Ads::VxAdType;

// Parses the payload afresh on each call. A missing key gives "(none)", so a failed comparison
// shows which field was absent, while malformed JSON or a value that is not a string throws and
// fails the test.
std::string Field(const platform::AttributionSdk::Event& e, const std::string& key) {
  return nlohmann::json::parse(e.payload).value(key, std::string("(none)"));
}

TEST_F(AdsTest, TheTableHoldsEveryGameWithItsStoreLinks) {
  ASSERT_EQ(GameLinking::AppDict().size(), 7u);
  const GameLink& fennick = GameLinking::AppDict().at(Games::Fennick);
  EXPECT_EQ(fennick.AppName, "Fennick");
  EXPECT_EQ(fennick.IOSAppDeepLinkId, "fennickgames");
  EXPECT_EQ(fennick.ListIndex, 4);
  EXPECT_EQ(fennick.GPlayStoreLink, "market://details?id=com.kelvara.fennick");
  EXPECT_EQ(fennick.AndroidStore, "https://play.google.com/store/apps/details?id=com.kelvara.fennick");
  EXPECT_EQ(GameLinking::AppDict().at(Games::Kelvara).IOSAppDeepLinkId, "kelvaragames");
}

TEST_F(AdsTest, OpeningAGameTriesTheStoreThenItsWebPageAndReportsOneClick) {
  struct Case {
    const char* name;
    bool storeInstalled;
  };
  for (const Case& c : {Case{"store application", true}, Case{"web page", false}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one fixture, so what the first pass sent, opened and installed must go
    // before the second. Otherwise the click count would reach 2 and the web page case would still
    // find a store.
    platform::AttributionSdk::Reset();
    engine::Application::Facts().openedUrls.clear();
    platform::ViewIntent::Reset();
    std::vector<std::string> opened;
    // The handler keeps a reference to opened, which lives for one pass only; the Reset at the top
    // of the next pass comes before another game is opened.
    if (c.storeInstalled) platform::ViewIntent::InstallApp("market", [&](const std::string& uri) { opened.push_back(uri); });
    GameLinking::ToGame(Games::Fennick, "VxBanner");
    if (c.storeInstalled) {
      EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.kelvara.fennick"});
      EXPECT_TRUE(engine::Application::Facts().openedUrls.empty());
    } else {
      ASSERT_EQ(engine::Application::Facts().openedUrls.size(), 1u);
      EXPECT_EQ(engine::Application::Facts().openedUrls[0],
                "https://play.google.com/store/apps/details?id=com.kelvara.fennick");
      // The fallback is logged as well as taken, so a missing store leaves a trace naming the
      // game.
      EXPECT_TRUE(log.Contains("Got the following exception while trying to open the game Fennick in the Play Store"));
    }
    const auto clicks = Sent("AdClick");
    // One click is expected on either route: falling back to the web page must not report a second
    // one.
    ASSERT_EQ(clicks.size(), 1u);
    const auto& click = clicks[0];
    EXPECT_EQ(Field(click, "counter"), "VxBanner");
    EXPECT_EQ(Field(click, "type_2"), "get");
    EXPECT_EQ(Field(click, "game_mode"), "Fennick");
  }
}

TEST_F(AdsTest, TappingACreativeCountsByItsHost) {
  UseHouseAds();
  WakeAndSettle();
  RandomVxAdPrefab* banner = RandomVxAdPrefab::Registered(VxAdType::VxBanner);
  // The assertion ends the test here if the host is missing or empty, before the pointer is used
  // below.
  ASSERT_TRUE(banner && banner->currentAd);
  banner->OnClick();
  ads().showLoadedRewarded(0);
  // The rewarded ad is shown by the host registered as VxInterstitial, yet its click must count as
  // VxRewarded. The counter therefore follows the way the ad was shown, not the type the host is
  // registered under.
  RandomVxAdPrefab::Registered(VxAdType::VxInterstitial)->OnClick();
  const auto clicks = Sent("AdClick");
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(Field(clicks[0], "counter"), "VxBanner");
  EXPECT_EQ(Field(clicks[1], "counter"), "VxRewarded");
}

TEST_F(AdsTest, ASecondHostOfAKindDestroysItself) {
  engine::Resources::Load<engine::GameObjectTemplate>("VxBannerBottom")->Instantiate();
  RandomVxAdPrefab* first = RandomVxAdPrefab::Registered(VxAdType::VxBanner);
  // The two templates differ in name but hold the same kind of host, so the clash is decided by ad
  // type. The first one keeps the registration.
  engine::Resources::Load<engine::GameObjectTemplate>("VxBannerTop")->Instantiate();
  Frames(1);
  EXPECT_EQ(RandomVxAdPrefab::Registered(VxAdType::VxBanner), first);
  EXPECT_TRUE(log.Contains("VxBanner already running, destroying this one"));
}

TEST_F(AdsTest, StartingAShownHostIsRefused) {
  UseHouseAds();
  WakeAndSettle();
  RandomVxAdPrefab::Registered(VxAdType::VxBanner)->StartAd();
  EXPECT_TRUE(log.Contains("a vx ad of type VxBanner already has a currentAd running named"));
}

TEST_F(AdsTest, TheGamesMenuReportIsARegistration) {
  // The callback fills in only game_mode; the counter and type expected below come from the
  // tracking call itself.
  Xpromo::TrackingUtil::OnGamesMenuOpen([](PlayerStat& stat) { stat.game_mode = "menu test"; });
  const auto sent = Sent("Registration Complete");
  ASSERT_EQ(sent.size(), 1u);
  const auto& e = sent[0];
  EXPECT_EQ(Field(e, "counter"), "xpromo");
  EXPECT_EQ(Field(e, "type"), "menu");
  EXPECT_EQ(Field(e, "game_mode"), "menu test");
}

TEST(BannerHeight, FollowsTheScreensDensityAndHeight) {
  struct Case {
    float dpi;
    int height, banner;
  };
  // The density d is dpi / 160 rounded, and the banner is 90, 50 or 32 units times d. For 440 dpi,
  // 2.75 rounds to 3, and 2340 exceeds 720 * 3 = 2160, which gives 90 * 3 = 270. For 480 dpi, 1000
  // does not exceed 400 * 3 = 1200, which gives 32 * 3 = 96.
  const Case cases[] = {
      {440, 2340, 270},  // d 3, taller than 720 units
      {320, 1280, 100},  // d 2, taller than 400 units only
      {480, 1000, 96},   // d 3, not taller than 400 units
      {240, 2000, 180},  // 1.5 rounds to the even 2
      {400, 2000, 180},  // 2.5 rounds to the even 2
      {160, 960, 90},    // this desktop's window
  };
  for (const Case& c : cases)
    EXPECT_EQ(StandardModule::AdPanel::BannerHeightFor(c.dpi, c.height), c.banner) << c.dpi << " dpi, " << c.height;
}

TEST_F(AdsTest, TheScreenControllerReservesTheStripUnderItsContent) {
  engine::RectTransform* root = engine::RectTransform::Create("Screen");
  root->gameObject()->AddComponent<engine::Canvas>()->setScaleFactor(2);
  engine::RectTransform* screen = engine::RectTransform::Create("Panel", root);
  screen->setSizeDelta({540, 960});
  engine::RectTransform::Create("Title", screen);
  engine::RectTransform::Create("Buttons", screen);
  auto* controller = screen->gameObject()->AddComponent<ScreenController>();
  controller->OnAdsRemoved();  // before any strip: nothing
  controller->SetupScreenToShowBannerAds();
  auto children = screen->children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->gameObject()->name(), "screen_content");
  EXPECT_EQ(children[1]->gameObject()->name(), "ad_placement");
  EXPECT_EQ(children[1]->gameObject()->GetComponent<engine::LayoutElement>()->preferredHeight, 85);
  // The two heights add up to the panel's 960: 85 for the strip and 875 for the content.
  EXPECT_EQ(children[0]->gameObject()->GetComponent<engine::LayoutElement>()->preferredHeight, 960 - 85);
  auto moved = children[0]->children();
  // The panel's former children move under screen_content and must keep their order, since a
  // layout places them by it.
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0]->gameObject()->name(), "Title");
  EXPECT_EQ(moved[1]->gameObject()->name(), "Buttons");
  controller->OnAdsRemoved();
  Frames(1);
  EXPECT_FALSE(controller->adPlacement);
}

}  // namespace
}  // namespace ads_test
