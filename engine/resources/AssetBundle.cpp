/*
 * Opens a folder inside the assets folder as a bundle and lists its files by name; loading itself
 * goes through Resources with the path kept in folder_.
 */
#include "engine/resources/AssetBundle.h"

#include <algorithm>
#include <filesystem>

#include "engine/Application.h"

namespace engine {

namespace fs = std::filesystem;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  std::error_code ec;
  fs::path root = fs::canonical(Application::assetsPath(), ec);
  if (ec) return nullptr;
  fs::path folder = fs::canonical(path, ec);
  if (ec || !fs::is_directory(folder, ec)) return nullptr;
  // Both paths are canonical by now, with links and ".." resolved, so a first part of ".." means
  // the folder lies outside.
  fs::path relative = folder.lexically_relative(root);
  if (relative.empty() || *relative.begin() == "..") return nullptr;
  auto bundle = std::make_shared<AssetBundle>();
  bundle->name_ = folder.filename().string();
  bundle->folder_ = relative.generic_string();
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    fs::path inside = it->path().lexically_relative(folder);
    // The file "sounds/goal.wav" is listed as "sounds/goal".
    bundle->assetNames_.push_back(inside.replace_extension().generic_string());
  }
  // Contains uses a binary search, which needs this order.
  std::sort(bundle->assetNames_.begin(), bundle->assetNames_.end());
  return bundle;
}

bool AssetBundle::Contains(const std::string& assetName) const {
  return std::binary_search(assetNames_.begin(), assetNames_.end(), assetName);
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  unloaded_ = true;
  if (unloadAllLoadedObjects) Resources::UnloadUnusedAssets();
}

}  // namespace engine
