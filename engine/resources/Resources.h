#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/resources/GameObjectTemplate.h"

namespace engine {

struct Sprite;

// Shipped assets by path under Application::assetsPath(), without the file
// extension ("Sound/shoot" finds "Sound/shoot.wav"): text and data files
// (TextAsset), PNG textures (Texture2D) and sprites, WAV clips (AudioClip),
// materials (".mat", MaterialReader), object templates registered by path,
// and any kind whose reader is registered. A missing or unreadable asset is none. No path can leave the
// assets folder: absolute paths, ".." and links that lead outside are
// refused. Loaded assets are cached by file until UnloadUnusedAssets.
class Resources {
 public:
  template <class T>
  using Reader = std::function<std::shared_ptr<T>(const std::vector<uint8_t>& bytes, std::string name,
                                                  std::string* error)>;

  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::static_pointer_cast<T>(LoadFile(typeid(T), path));
  }

  // How files of a further kind (materials, fonts) become assets.
  template <class T>
  static void RegisterReader(std::string kind, std::vector<std::string> extensions, Reader<T> read) {
    AddReader(typeid(T), std::move(kind), std::move(extensions),
              [read = std::move(read)](const std::vector<uint8_t>& bytes, std::string name, std::string* error) {
                return std::shared_ptr<void>(read(bytes, std::move(name), error));
              });
  }

  static void RegisterTemplate(const std::string& path, GameObjectTemplate::Builder builder);
  static void UnregisterTemplate(const std::string& path);
  // Drops cached assets nobody else holds.
  static void UnloadUnusedAssets();

  // The file for `path` with one of the extensions, inside the assets folder.
  static std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                      const std::vector<std::string>& extensions);

 private:
  static std::shared_ptr<void> LoadFile(std::type_index type, const std::string& path);
  static void AddReader(std::type_index type, std::string kind, std::vector<std::string> extensions, Reader<void> read);
};

template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(const std::string& path);
template <>
std::shared_ptr<GameObjectTemplate> Resources::Load<GameObjectTemplate>(const std::string& path);

}  // namespace engine
