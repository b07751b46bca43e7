#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "data/assets/BundleType.h"
#include "data/assets/RemoteAssetBundle.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class AssetBundle;
class GameObjectTemplate;
struct Sprite;
struct TextAsset;
}  // namespace engine

struct AssetBundleWrapper {
  std::shared_ptr<engine::AssetBundle> bundle;
  std::string version;
};

// The facade for shipped and downloadable content, one live instance on
// "__app". Bundles are always ready here: nothing configures a remote
// catalog, so no download ever starts. Main thread only.
class AssetManager : public engine::Behaviour {
 public:
  static inline engine::Ref<AssetManager> instance;

  bool EDITOR_ASSETBUNDLES_ON = false;
  // Raised when the bundles are ready; the localization manager listens.
  engine::Event<> onAssetBundlesLoaded;
  std::map<std::string, AssetBundleWrapper> assetBundles;  // by bundle name
  RemoteAssetBundleHandler remoteAssetBundles;
  bool initialized = false, initializing = false;
  int32_t bundlesToLoad = 0, bundlesLoaded = 0;
  static constexpr int AssetBundleCount = 9;  // divisor of the progress bar
  static constexpr int maxRequestAttempts = 3;

  void Awake() override;
  void Start() override;
  void Update() override;

  static bool AssetBundlesReady() { return true; }
  std::shared_ptr<engine::TextAsset> LoadLocalizationXML(const std::string& name);

  static std::string GetBundleName(BundleType bundle);
  static bool IsValidBundle(const RemoteAssetBundle& bundle);
  std::shared_ptr<engine::AssetBundle> GetAssetBundle(BundleType bundle);
  // The shipped bundle, registered with the application's version; none when
  // it is not shipped. Throws ArgumentException when it is registered already.
  std::shared_ptr<engine::AssetBundle> LoadAssetBundle(BundleType bundle);
  // Its loaded assets stay alive.
  void UnloadAssetBundle(BundleType bundle);
  bool BundlesLoading() const { return bundlesToLoad != bundlesLoaded; }

  std::shared_ptr<engine::TextAsset> LoadTextAsset(BundleType bundle, const std::string& assetName);
  std::shared_ptr<engine::Sprite> LoadSprite(BundleType bundle, const std::string& assetName);
  // A missing object is posted to the alert channel.
  std::shared_ptr<engine::GameObjectTemplate> LoadGameObject(BundleType bundle, const std::string& assetName);
  static bool AssetBundleContainsAssetIWantToLoad(const engine::AssetBundle& bundle, const std::string& assetName);
  // Loaded once per path, an absent sprite included.
  static std::shared_ptr<engine::Sprite> GetSprite(const std::string& path);

  // Bundle start-up: with no remote catalog (always here) the bundles are
  // ready at once and onAssetBundlesLoaded is raised.
  engine::Coroutine Init(int attemptCount);
  // While start-up runs: the loading caption and the share of bundles loaded.
  void UpdateProgressBar();

  // The digest-checked shipped deck data.
  std::shared_ptr<engine::TextAsset> LoadRecommendedDeckData();
  // Nothing: no cassette configuration ships with this game.
  std::shared_ptr<engine::TextAsset> LoadUserCassetteConfig() { return nullptr; }

 private:
  static std::map<std::string, std::shared_ptr<engine::Sprite>>& spriteCache();
};
