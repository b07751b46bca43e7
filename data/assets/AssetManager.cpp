/*
 * Keeps a register of open asset bundles, loads objects out of them, and runs the bundle start-up
 * with its loading bar. LoadAssetBundle enters a bundle under its name, the typed loaders look it
 * up there, and UnloadAssetBundle takes it out again. The typed loaders do not open a bundle
 * themselves, so LoadAssetBundle has to come first or they return null. Sprites requested by path
 * go through the engine's resources and a static cache instead. Init reports readiness through an
 * event and a flag, and Update draws progress in between.
 */
#include "data/assets/AssetManager.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "core/ArgumentException.h"
#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "data/vxfiles/FileLoad.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace {

// Indexed by the value of BundleType, so the order must follow the enum: Fonts is 2 and finds
// "fonts".
const char* kBundleNames[] = {"battlepass", "pointevent",   "fonts",     "emotes",    "avatars",
                              "specialevent", "tutorial",   "data",      "salebanners", "cassettedata",
                              "databases",  "gameboard",    "popups",    "localization"};
// Same order again, in the enum's spelling; used for the alert text only.
const char* kBundleTypeNames[] = {"BattlePass", "PointEvent",   "Fonts",     "Emotes",    "Avatars",
                                  "SpecialEvent", "Tutorial",   "Data",      "SaleBanners", "CassetteData",
                                  "Databases",  "GameBoard",    "Popups",    "Localization"};

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// The first manager to wake becomes the instance. A later one removes its whole game object and
// leaves the instance as it is.
void AssetManager::Awake() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  bundlesToLoad = bundlesLoaded = 0;
}

void AssetManager::Start() {
  // Keeps a duplicate from subscribing a second time.
  if (instance.get() != this) return;
  auto& hooks = StandardModule::Hooks();
  if (hooks.subscribeToOnAssetBundlesLoaded) hooks.subscribeToOnAssetBundlesLoaded();
}

void AssetManager::Update() {
  // The bar is drawn only between the start of initialization and its end.
  if (initializing && !initialized) UpdateProgressBar();
}

std::shared_ptr<engine::TextAsset> AssetManager::LoadLocalizationXML(const std::string& name) {
  return engine::Resources::Load<engine::TextAsset>(name);
}

std::string AssetManager::GetBundleName(BundleType bundle) {
  // A negative value turns into a huge index and fails the range test as well, so 14 gives "14"
  // and -1 gives "-1" instead of a read outside the table.
  auto i = static_cast<size_t>(bundle);
  return i < std::size(kBundleNames) ? kBundleNames[i] : std::to_string(static_cast<int>(bundle));
}

bool AssetManager::IsValidBundle(const RemoteAssetBundle& bundle) {
  // The comparison is exact, so "Fonts" with a capital is rejected.
  if (std::find(std::begin(kBundleNames), std::end(kBundleNames), bundle.name) != std::end(kBundleNames)) return true;
  engine::Debug::LogError("[AssetManager] " + bundle.name + " is not a valid AssetBundle!");
  return false;
}

std::shared_ptr<engine::AssetBundle> AssetManager::GetAssetBundle(BundleType bundle) {
  std::string name = GetBundleName(bundle);
  auto it = assetBundles.find(name);
  if (it != assetBundles.end()) return it->second.bundle;
  engine::Debug::LogError("[AssetManager] " + name + " not loaded");
  return nullptr;
}

std::shared_ptr<engine::AssetBundle> AssetManager::LoadAssetBundle(BundleType bundle) {
  std::string name = GetBundleName(bundle);
  // Checked before the file is opened, so the registered bundle stays untouched when this throws.
  if (assetBundles.count(name)) throw ArgumentException("the bundle " + name + " is registered already", "bundle");
  auto loaded = engine::AssetBundle::LoadFromFile(engine::Application::assetsPath() + "/" + name);
  if (!loaded) {
    engine::Debug::LogError("[AssetManager] " + name + " is not shipped");
    return nullptr;
  }
  // Entered only after a successful load, so a failed attempt leaves no entry and can be repeated.
  assetBundles[name] = {loaded, engine::Application::version()};
  return loaded;
}

// Does nothing for a bundle that is not registered. The bundle is unloaded before the entry goes,
// because erasing only drops the map's share and other holders may keep the object.
void AssetManager::UnloadAssetBundle(BundleType bundle) {
  auto it = assetBundles.find(GetBundleName(bundle));
  if (it == assetBundles.end()) return;
  if (it->second.bundle) it->second.bundle->Unload(false);
  assetBundles.erase(it);
}

// Null means either that the bundle is not registered, which GetAssetBundle has logged, or that
// loading the asset gave nothing.
std::shared_ptr<engine::TextAsset> AssetManager::LoadTextAsset(BundleType bundle, const std::string& assetName) {
  auto loaded = GetAssetBundle(bundle);
  return loaded ? loaded->LoadAsset<engine::TextAsset>(assetName) : nullptr;
}

std::shared_ptr<engine::Sprite> AssetManager::LoadSprite(BundleType bundle, const std::string& assetName) {
  auto loaded = GetAssetBundle(bundle);
  return loaded ? loaded->LoadAsset<engine::Sprite>(assetName) : nullptr;
}

std::shared_ptr<engine::GameObjectTemplate> AssetManager::LoadGameObject(BundleType bundle,
                                                                         const std::string& assetName) {
  auto loaded = GetAssetBundle(bundle);
  // A missing bundle and a missing object both end as null here, so both raise the alert below.
  auto object = loaded ? loaded->LoadAsset<engine::GameObjectTemplate>(assetName) : nullptr;
  auto& hooks = StandardModule::Hooks();
  if (!object && hooks.yeetMessageToAlertsChannel) {
    auto i = static_cast<size_t>(bundle);
    // A value outside the table falls back to its number, as in GetBundleName.
    std::string typeName = i < std::size(kBundleTypeNames) ? kBundleTypeNames[i] : GetBundleName(bundle);
    hooks.yeetMessageToAlertsChannel("GameObject " + assetName + " not found in bundle " + typeName +
                                     ". Bundles ready? " + TrueFalse(AssetBundlesReady()));
  }
  return object;
}

bool AssetManager::AssetBundleContainsAssetIWantToLoad(const engine::AssetBundle& bundle,
                                                       const std::string& assetName) {
  // An empty name means that no particular asset is required, so the bundle passes without a
  // lookup.
  if (assetName.empty()) return true;
  bool contains = bundle.Contains(assetName);
  engine::Debug::Log("[AssetManager] Does asset bundle contain " + assetName + "? " + TrueFalse(contains));
  return contains;
}

// Created on first use and shared by all callers. Nothing in this class removes entries, so cached
// sprites stay alive.
std::map<std::string, std::shared_ptr<engine::Sprite>>& AssetManager::spriteCache() {
  static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
  return cache;
}

std::shared_ptr<engine::Sprite> AssetManager::GetSprite(const std::string& path) {
  auto& cache = spriteCache();
  auto it = cache.find(path);
  if (it == cache.end()) it = cache.emplace(path, engine::Resources::Load<engine::Sprite>(path)).first;
  return it->second;
}

engine::Coroutine AssetManager::Init(int /*attemptCount: for downloads, which never start here*/) {
  auto* manager = StandardModule::VxGameManager::Instance();
  bool offline = manager && manager->IsOfflineMode;
  std::string remote = manager ? manager->RemoteAssetBundles : std::string();
  engine::Debug::Log(std::string("Initializing Asset Bundles. Offline? ") + TrueFalse(offline) +
                     " RemoteAssetBundles: " + remote);
  if (!offline && !remote.empty()) {
    initializing = true;
    co_await engine::NextFrame();
    co_return;
  }
  // Raised before the flag is set, so a listener that reads initialized during the event still
  // sees false. Offline mode comes this way too, even when a remote catalog is named.
  onAssetBundlesLoaded();
  initialized = true;
  // Start-up is already complete at this point; the error only reports that nothing will be
  // downloaded.
  if (remote.empty())
    engine::Debug::LogError("VxGameManager.RemoteAssetBundles IS EMPTY, not downloading ANY asset bundles.");
  engine::Debug::Log("Setting AssetManager.initialized to true");
}

void AssetManager::UpdateProgressBar() {
  auto* manager = StandardModule::VxGameManager::Instance();
  if (!manager) return;
  engine::Text* text = manager->LoadingText.get();
  engine::RectTransform* background = manager->ProgressBarBackground.get();
  engine::RectTransform* percent = manager->ProgressBarPercent.get();
  // The bar needs all three widgets; with one missing the frame is skipped.
  if (!text || !background || !percent) return;
  // The background's size is the full extent that the bar is measured against.
  const engine::Rect full = background->rect();
  using Axis = engine::RectTransform::Axis;
  // Equal counters mean that nothing is pending, as with 0 and 0 after Awake; the bar then shrinks
  // to a width of 1.
  if (bundlesToLoad == bundlesLoaded || bundlesToLoad <= 0) {
    text->setText("Loading ...");
    percent->SetSizeWithCurrentAnchors(Axis::Horizontal, 1);
  } else {
    text->setText("Fetching assets ...");
    // The share is taken of the fixed count, not of bundlesToLoad: 3 loaded bundles give 3 / 9, a
    // third of the width. The cast avoids integer division, and the cap keeps the bar inside its
    // background beyond 9.
    float share = std::min(static_cast<float>(bundlesLoaded) / AssetBundleCount, 1.0f);
    percent->SetSizeWithCurrentAnchors(Axis::Horizontal, full.width * share);
  }
  percent->SetSizeWithCurrentAnchors(Axis::Vertical, full.height);
}

std::shared_ptr<engine::TextAsset> AssetManager::LoadRecommendedDeckData() {
  // Read as a resource file, so no bundle has to be registered first.
  return VxFiles::FileLoad::LoadResourceFile("Data/RecommendedDeckData");
}
