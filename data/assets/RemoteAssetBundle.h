#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/json/JsonMapper.h"

// The remote bundle catalog, as JSON would carry it (member names are its
// keys). Nothing configures one here: the download stays off.

struct RemoteAssetBundle {
  std::string name;  // a lower-case bundle name
  std::string bundleUri;
  std::string requiredAsset;  // an asset the bundle must hold; empty for none
  std::string version;
  int32_t loadPriority = 0;

  RemoteAssetBundle() = default;
  RemoteAssetBundle(std::string name, std::string uri, std::string version, std::string requiredAsset)
      : name(std::move(name)), bundleUri(std::move(uri)), requiredAsset(std::move(requiredAsset)),
        version(std::move(version)) {}

  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("name", &RemoteAssetBundle::name),
                      jsonmap::member("bundleUri", &RemoteAssetBundle::bundleUri),
                      jsonmap::member("requiredAsset", &RemoteAssetBundle::requiredAsset),
                      jsonmap::member("version", &RemoteAssetBundle::version),
                      jsonmap::member("loadPriority", &RemoteAssetBundle::loadPriority)};
  }
};

struct RemoteAssetBundleData {
  std::string manifest;
  std::optional<std::vector<RemoteAssetBundle>> bundles;

  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("manifest", &RemoteAssetBundleData::manifest),
                      jsonmap::member("bundles", &RemoteAssetBundleData::bundles)};
  }
};

struct RemoteAssetBundleCatalog {
  RemoteAssetBundleData AndroidBundles, IOSBundles, WindowsBundles, MacBundles, LinuxBundles;

  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("AndroidBundles", &RemoteAssetBundleCatalog::AndroidBundles),
                      jsonmap::member("IOSBundles", &RemoteAssetBundleCatalog::IOSBundles),
                      jsonmap::member("WindowsBundles", &RemoteAssetBundleCatalog::WindowsBundles),
                      jsonmap::member("MacBundles", &RemoteAssetBundleCatalog::MacBundles),
                      jsonmap::member("LinuxBundles", &RemoteAssetBundleCatalog::LinuxBundles)};
  }
};

// The catalog held by the asset manager; its manifest and bundles are the
// Android ones.
class RemoteAssetBundleHandler {
 public:
  RemoteAssetBundleCatalog catalog;

  const std::string& manifest() const { return catalog.AndroidBundles.manifest; }
  const std::optional<std::vector<RemoteAssetBundle>>& bundles() const { return catalog.AndroidBundles.bundles; }

  // No manifest or no bundles.
  bool IsBlank() const;
  // The lowest and highest load priority; (99, 99) without bundles, and
  // the highest is never below the lowest.
  std::pair<int32_t, int32_t> GetPriorityRange() const;
};
