#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace engine {

// A bundle of shipped assets: a folder inside the assets folder, whose files
// are its assets, named by their path inside the bundle without the file
// extension ("sounds/goal"). Assets load through Resources, so they are
// read and cached as any shipped asset.
class AssetBundle {
 public:
  // The bundle folder at `path`; none when there is no such folder inside
  // the assets folder.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);

  const std::string& name() const { return name_; }
  bool Contains(const std::string& assetName) const;
  const std::vector<std::string>& GetAllAssetNames() const { return assetNames_; }

  // None when the bundle lacks the asset, holds another kind under its name,
  // or was unloaded.
  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& assetName) const {
    if (unloaded_ || !Contains(assetName)) return nullptr;
    return Resources::Load<T>(folder_ + "/" + assetName);
  }

  // Releases the bundle; assets already loaded from it stay alive (with
  // `unloadAllLoadedObjects`, unused ones are dropped from the cache too).
  void Unload(bool unloadAllLoadedObjects);

 private:
  std::string name_;
  std::string folder_;  // relative to the assets folder
  std::vector<std::string> assetNames_;
  bool unloaded_ = false;
};

}  // namespace engine
