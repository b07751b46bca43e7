#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/GameObjectTemplate.h"

namespace engine {

class AudioClip;
class Texture2D;
struct Sprite;
struct TextAsset;

// Shipped assets by path under Application::assetsPath(), without the file
// extension ("Sound/shoot" finds "Sound/shoot.wav"): text and data files,
// PNG textures and sprites, WAV clips, and object templates registered by
// path. A missing or unreadable asset is none. No path can leave the assets
// folder: absolute paths, ".." and links that lead outside are refused.
// Loaded assets are cached by file until UnloadUnusedAssets.
class Resources {
 public:
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path);

  static void RegisterTemplate(const std::string& path, GameObjectTemplate::Builder builder);
  static void UnregisterTemplate(const std::string& path);
  // Drops cached assets nobody else holds.
  static void UnloadUnusedAssets();

  // The file for `path` with one of the extensions, inside the assets folder.
  static std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                      const std::vector<std::string>& extensions);
};

template <>
std::shared_ptr<TextAsset> Resources::Load<TextAsset>(const std::string& path);
template <>
std::shared_ptr<Texture2D> Resources::Load<Texture2D>(const std::string& path);
template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(const std::string& path);
template <>
std::shared_ptr<AudioClip> Resources::Load<AudioClip>(const std::string& path);
template <>
std::shared_ptr<GameObjectTemplate> Resources::Load<GameObjectTemplate>(const std::string& path);

}  // namespace engine
