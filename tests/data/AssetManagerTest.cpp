/*
 * Tests AssetManager with a small assets folder of its own, and the asset bundles, sprites and
 * remote catalog around it. Start-up takes one of two ways: without a catalog address Init
 * finishes at once and raises the loaded event, with one it stays pending and drives the game
 * manager's progress bar. Shipped bundles are folders below the assets path, which must be loaded
 * before their assets can be looked up. Managers are given a frame before use, because they
 * subscribe to the loaded event on their first one.
 */
#include "data/assets/AssetManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/FileBytes.h"
#include "core/ArgumentException.h"
#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "engine/GameObject.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "testkit/EngineFixture.h"

namespace fs = std::filesystem;
using StandardModule::VxGameManager;

namespace {

class AssetManagerTest : public testkit::EngineTest {
 protected:
  AssetManagerTest() {
    // Hooks and the game manager's state are static, so what an earlier test left is cleared
    // before a manager is made.
    StandardModule::Hooks() = {};
    VxGameManager::ResetStaticState();
    fs::create_directories(assets / "data/tables");
    // Inside a bundle an asset is named by its path below the bundle folder, without the ending:
    // this file becomes "tables/teams" in "data".
    WriteBytes(assets / "data/tables/teams.txt", "Brazil\nPeru\n");
    WriteBytes(assets / "data/notes.txt", "notes");
    engine::Application::Facts().assetsPath = assets.string();
    engine::Application::Facts().isDebugBuild = true;  // the manager keeps the log on
  }
  ~AssetManagerTest() override {
    // The hooks set by the tests capture locals by reference; they are dropped here so that no
    // later call reaches a local that is gone.
    StandardModule::Hooks() = {};
    engine::Resources::UnloadUnusedAssets();
  }

  AssetManager* Make(const char* name = "Assets") {
    return engine::GameObject::Create(name)->AddComponent<AssetManager>();
  }

  fs::path assets = dataDir / "assets";
};

}  // namespace

TEST_F(AssetManagerTest, BundlesAreAlwaysReadyAndStartUpRaisesTheLoadedEventAtOnce) {
  EXPECT_TRUE(AssetManager::AssetBundlesReady());
  int subscribed = 0;
  StandardModule::Hooks().subscribeToOnAssetBundlesLoaded = [&] { ++subscribed; };
  AssetManager* manager = Make();
  Frames(1);
  EXPECT_EQ(subscribed, 1);
  int raised = 0;
  // Has to be added before Init starts, since the event is raised inside the StartCoroutine call.
  manager->onAssetBundlesLoaded.Add([&] { ++raised; });
  manager->StartCoroutine(manager->Init(0));
  // No frame has run since Init was started, so without a catalog it gets to its end without
  // waiting.
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(manager->initialized);
  EXPECT_TRUE(AssetManager::AssetBundlesReady());
  EXPECT_TRUE(log.Contains("Initializing Asset Bundles. Offline? False RemoteAssetBundles: "));
  EXPECT_TRUE(log.Contains("VxGameManager.RemoteAssetBundles IS EMPTY, not downloading ANY asset bundles."));
  EXPECT_TRUE(log.Contains("Setting AssetManager.initialized to true"));
  // Later frames must not subscribe a second time.
  Frames(3);
  EXPECT_EQ(subscribed, 1);
}

TEST_F(AssetManagerTest, SecondManagerRemovesItsOwnObject) {
  int subscribed = 0;
  StandardModule::Hooks().subscribeToOnAssetBundlesLoaded = [&] { ++subscribed; };
  AssetManager* first = Make("First");
  Frames(1);
  // A Ref turns false once its object is destroyed, so it can still be asked after the frame that
  // removes the second manager. A plain pointer would dangle.
  engine::Ref<engine::GameObject> second = Make("Second")->gameObject();
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(AssetManager::instance.get(), first);
  EXPECT_EQ(subscribed, 1);
}

TEST_F(AssetManagerTest, ACatalogOnlineLeavesStartUpPendingWithTheProgressBar) {
  VxGameManager* game = engine::GameObject::Create("__app")->AddComponent<VxGameManager>();
  // An address that is not empty is what sends Init down the waiting path.
  game->RemoteAssetBundles = "https://bundles.example/catalog.json";
  auto* canvas = engine::Canvas::Create("ui");
  auto* background = engine::RectTransform::Create("Bar", canvas->transform());
  // The bar's width is the measure for the fill: 300 units stand for the whole progress.
  background->setSizeDelta({300, 20});
  auto* fill = engine::RectTransform::Create("Fill", background);
  auto* caption = engine::RectTransform::Create("Caption", canvas->transform())->gameObject()->AddComponent<engine::Text>();
  game->ProgressBarBackground = background;
  game->ProgressBarPercent = fill;
  game->LoadingText = caption;
  AssetManager* manager = Make();
  Frames(1);
  int raised = 0;
  manager->onAssetBundlesLoaded.Add([&] { ++raised; });
  manager->StartCoroutine(manager->Init(0));
  Frames(2);
  EXPECT_TRUE(manager->initializing);
  EXPECT_FALSE(manager->initialized);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(caption->text(), "Loading ...");
  // With no bundle counts yet the fill is 1 wide, not 0.
  EXPECT_FLOAT_EQ(fill->rect().width, 1);
  // The counts are set by hand in place of a download. Four of six loaded gives 300 * 4 / 9, about
  // 133, and not 200: the divisor is larger than the number of bundles, so the bar is not full
  // when the last one is in. The next frame draws it.
  manager->bundlesToLoad = 6;
  manager->bundlesLoaded = 4;
  Frames(1);
  EXPECT_EQ(caption->text(), "Fetching assets ...");
  EXPECT_FLOAT_EQ(fill->rect().width, 300.0f * 4 / 9);
  EXPECT_FLOAT_EQ(fill->rect().height, 20);
  EXPECT_TRUE(manager->BundlesLoading());
}

TEST_F(AssetManagerTest, BundleNamesAndValidity) {
  // Listed in the order of the BundleType values, since the loop casts the index to the enum. A
  // new or moved value has to be matched here.
  const char* names[] = {"battlepass",  "pointevent",   "fonts",     "emotes",    "avatars",
                         "specialevent", "tutorial",    "data",      "salebanners", "cassettedata",
                         "databases",   "gameboard",    "popups",    "localization"};
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(AssetManager::GetBundleName(static_cast<BundleType>(i)), names[i]);
    EXPECT_TRUE(AssetManager::IsValidBundle(RemoteAssetBundle(names[i], "", "", "")));
  }
  // Names are compared with their case: "Fonts" is refused though "fonts" is valid.
  EXPECT_FALSE(AssetManager::IsValidBundle(RemoteAssetBundle("Fonts", "", "", "")));
  EXPECT_TRUE(log.Contains("[AssetManager] Fonts is not a valid AssetBundle!"));
}

TEST_F(AssetManagerTest, ShippedBundlesAreRegisteredLookedUpAndUnloaded) {
  std::vector<std::string> alerts;
  StandardModule::Hooks().yeetMessageToAlertsChannel = [&](const std::string& m) { alerts.push_back(m); };
  engine::Application::Facts().version = "1.4";
  AssetManager* manager = Make();
  Frames(1);
  // A lookup does not load the bundle by itself; it logs the problem and returns nothing.
  EXPECT_FALSE(manager->LoadTextAsset(BundleType::Data, "notes"));
  EXPECT_TRUE(log.Contains("[AssetManager] data not loaded"));

  auto bundle = manager->LoadAssetBundle(BundleType::Data);
  ASSERT_TRUE(bundle);
  // A shipped bundle has no version of its own and takes the application's.
  EXPECT_EQ(manager->assetBundles.at("data").version, "1.4");
  EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"notes", "tables/teams"}));
  // Loading a registered bundle again is an error and does not hand back the first one, so callers
  // have to check or unload before.
  EXPECT_THROW(manager->LoadAssetBundle(BundleType::Data), ArgumentException);
  auto teams = manager->LoadTextAsset(BundleType::Data, "tables/teams");
  ASSERT_TRUE(teams);
  EXPECT_EQ(teams->text, "Brazil\nPeru\n");
  EXPECT_FALSE(manager->LoadTextAsset(BundleType::Data, "missing"));
  // An empty asset name counts as contained, while other names must match exactly, case included.
  EXPECT_TRUE(AssetManager::AssetBundleContainsAssetIWantToLoad(*bundle, ""));
  EXPECT_TRUE(AssetManager::AssetBundleContainsAssetIWantToLoad(*bundle, "notes"));
  EXPECT_TRUE(log.Contains("[AssetManager] Does asset bundle contain notes? True"));
  EXPECT_FALSE(AssetManager::AssetBundleContainsAssetIWantToLoad(*bundle, "Notes"));

  // A missing game object is also reported to the alerts channel, unlike the missing text above,
  // which leaves the list with this one entry.
  EXPECT_FALSE(manager->LoadGameObject(BundleType::Data, "Popup"));
  EXPECT_EQ(alerts, std::vector<std::string>{"GameObject Popup not found in bundle Data. Bundles ready? True"});

  EXPECT_FALSE(manager->LoadAssetBundle(BundleType::Fonts));  // not shipped
  // A failed load must leave no entry behind, or a later attempt would be refused as a duplicate.
  EXPECT_FALSE(manager->assetBundles.count("fonts"));

  manager->UnloadAssetBundle(BundleType::Data);
  // Unloading a bundle that is no longer registered does nothing.
  manager->UnloadAssetBundle(BundleType::Data);
  EXPECT_FALSE(manager->assetBundles.count("data"));
  EXPECT_EQ(teams->text, "Brazil\nPeru\n");  // loaded assets stay alive
  // The handle is still held here, but after the unload it gives out no more assets.
  EXPECT_FALSE(bundle->LoadAsset<engine::TextAsset>("notes"));
  // Unloading removed the entry, so loading again is allowed and does not throw.
  EXPECT_TRUE(manager->LoadAssetBundle(BundleType::Data));

  // Shipped texts by resource name, and the digest-checked deck data (not shipped).
  ASSERT_TRUE(manager->LoadLocalizationXML("data/notes"));
  EXPECT_EQ(manager->LoadLocalizationXML("data/notes")->text, "notes");
  EXPECT_FALSE(manager->LoadLocalizationXML("strings-XX"));
  EXPECT_FALSE(manager->LoadRecommendedDeckData());
  EXPECT_TRUE(log.Contains("File not found: Data/RecommendedDeckData"));
  EXPECT_FALSE(manager->LoadUserCassetteConfig());
}

TEST_F(AssetManagerTest, BundlesOutsideTheAssetsFolderAreRefused) {
  fs::create_directories(dataDir / "outside");
  EXPECT_FALSE(engine::AssetBundle::LoadFromFile((dataDir / "outside").string()));
  // This path begins with the assets folder and leaves it through "..", so comparing the start of
  // the text would not be enough.
  EXPECT_FALSE(engine::AssetBundle::LoadFromFile((assets / "data/../../outside").string()));
  // The link lies inside the folder but leads out of it, so the real target decides.
  fs::create_directory_symlink(dataDir / "outside", assets / "linked");
  EXPECT_FALSE(engine::AssetBundle::LoadFromFile((assets / "linked").string()));
  // This one is inside the folder but is a plain file, and a bundle has to be a directory.
  EXPECT_FALSE(engine::AssetBundle::LoadFromFile((assets / "data/notes.txt").string()));
}

TEST_F(AssetManagerTest, SpritesAreLoadedOnceEvenWhenAbsent) {
  EXPECT_FALSE(AssetManager::GetSprite("Sprites/none"));
  fs::create_directories(assets / "Sprites");
  // The picture comes from the default assets folder, since the fixture has put its own in place
  // of it. It takes the name that was just asked for in vain.
  fs::copy_file(fs::path(engine::DefaultAppFacts().assetsPath) / "Country/Peru.png", assets / "Sprites/none.png");
  EXPECT_FALSE(AssetManager::GetSprite("Sprites/none"));  // the absence was kept
  // A name not asked for before has no kept result, so the same picture now loads.
  fs::copy_file(assets / "Sprites/none.png", assets / "Sprites/flag.png");
  auto flag = AssetManager::GetSprite("Sprites/flag");
  ASSERT_TRUE(flag);
  EXPECT_EQ(AssetManager::GetSprite("Sprites/flag"), flag);
}

TEST(RemoteAssetBundleHandler, BlankCatalogsAndPriorityRanges) {
  // A catalog is blank when its manifest is empty or it has no bundles; the range is worked out
  // either way. The lower end starts at 99 and can only fall, so a single priority of 120 gives 99
  // to 120, and 3, 1, 5 give 1 to 5. Without bundles both ends are 99.
  struct Case {
    std::string manifest;
    std::optional<std::vector<int32_t>> priorities;
    bool blank;
    std::pair<int32_t, int32_t> range;
  } cases[] = {
      {"", std::nullopt, true, {99, 99}},
      {"m", std::vector<int32_t>{}, true, {99, 99}},
      {"", std::vector<int32_t>{2}, true, {2, 2}},
      {"m", std::vector<int32_t>{3, 1, 5}, false, {1, 5}},
      {"m", std::vector<int32_t>{0, 0}, false, {0, 0}},
      {"m", std::vector<int32_t>{120}, false, {99, 120}},
  };
  for (const auto& c : cases) {
    RemoteAssetBundleHandler handler;
    handler.catalog.AndroidBundles.manifest = c.manifest;
    if (c.priorities) {
      // Creates the list even when there is nothing to add, so that an empty list and a missing
      // one are separate cases.
      handler.catalog.AndroidBundles.bundles.emplace();
      for (int32_t p : *c.priorities) {
        RemoteAssetBundle bundle("data", "https://b.example/data", "1", "");
        bundle.loadPriority = p;
        handler.catalog.AndroidBundles.bundles->push_back(bundle);
      }
    }
    EXPECT_EQ(handler.IsBlank(), c.blank);
    EXPECT_EQ(handler.GetPriorityRange(), c.range);
  }
  auto catalog = jsonmap::DeserializeObject<RemoteAssetBundleCatalog>(
      R"({"AndroidBundles":{"manifest":"m","bundles":[{"name":"fonts","bundleUri":"u","requiredAsset":"a","version":"2","loadPriority":4}]}})",
      {});
  // The list is optional, so it is asserted before at(0) reads from it.
  ASSERT_TRUE(catalog.AndroidBundles.bundles);
  EXPECT_EQ(catalog.AndroidBundles.bundles->at(0).requiredAsset, "a");
  EXPECT_EQ(catalog.AndroidBundles.bundles->at(0).loadPriority, 4);
}
