#include "engine/resources/Resources.h"

#include <fstream>
#include <iterator>
#include <map>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/resources/PngReader.h"
#include "engine/resources/TextAsset.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
const std::vector<std::string> kTextExtensions{".txt", ".json", ".xml", ".csv", ".bytes", ".html", ".md", ".yaml"};
const std::vector<std::string> kImageExtensions{".png"};
const std::vector<std::string> kSoundExtensions{".wav"};

std::map<std::string, std::shared_ptr<void>>& Cache() {
  static std::map<std::string, std::shared_ptr<void>> cache;
  return cache;
}
std::map<std::string, std::shared_ptr<GameObjectTemplate>>& Templates() {
  static std::map<std::string, std::shared_ptr<GameObjectTemplate>> templates;
  return templates;
}

// Relative, with no ".." part and nothing a file name cannot hold.
bool Acceptable(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool Inside(const fs::path& root, const fs::path& p) {
  auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  return r == root.end();
}

void Refuse(const std::string& path) { Debug::LogWarning("Resources: refused path \"" + path + "\""); }

std::optional<std::vector<uint8_t>> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class T>
using Reader = std::shared_ptr<T> (*)(const std::vector<uint8_t>& bytes, std::string name, std::string* error);

std::shared_ptr<TextAsset> ReadText(const std::vector<uint8_t>& bytes, std::string name, std::string*) {
  auto t = std::make_shared<TextAsset>();
  t->name = std::move(name);
  t->text.assign(bytes.begin(), bytes.end());
  t->bytes = bytes;
  return t;
}

// Loads through the cache: `read` turns the file's bytes into the asset.
template <class T>
std::shared_ptr<T> LoadFile(const char* kind, const std::string& path, const std::vector<std::string>& extensions,
                            Reader<T> read) {
  auto file = Resources::Resolve(path, extensions);
  if (!file) return nullptr;
  std::string key = std::string(kind) + ":" + file->string();
  if (auto it = Cache().find(key); it != Cache().end()) return std::static_pointer_cast<T>(it->second);
  auto bytes = ReadFile(*file);
  std::string error = "cannot read the file";
  std::shared_ptr<T> asset = bytes ? read(*bytes, fs::path(path).filename().string(), &error) : nullptr;
  if (!asset) {
    Debug::LogWarning("Resources: \"" + path + "\" is not a usable " + kind + ": " + error);
    return nullptr;
  }
  Cache()[key] = asset;
  return asset;
}
}  // namespace

std::optional<fs::path> Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
  if (!Acceptable(path)) {
    Refuse(path);
    return std::nullopt;
  }
  std::error_code ec;
  fs::path root = fs::canonical(Application::assetsPath(), ec);
  if (ec) return std::nullopt;
  for (auto& ext : extensions) {
    fs::path candidate = root / (path + ext);
    if (!fs::exists(candidate, ec)) continue;
    fs::path real = fs::canonical(candidate, ec);
    if (ec) continue;
    if (!Inside(root, real)) {
      Refuse(path);
      return std::nullopt;
    }
    if (fs::is_regular_file(real, ec)) return real;
  }
  return std::nullopt;
}

template <>
std::shared_ptr<TextAsset> Resources::Load<TextAsset>(const std::string& path) {
  return LoadFile<TextAsset>("text", path, kTextExtensions, &ReadText);
}

template <>
std::shared_ptr<Texture2D> Resources::Load<Texture2D>(const std::string& path) {
  return LoadFile<Texture2D>("texture", path, kImageExtensions, &PngReader::Read);
}

template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(const std::string& path) {
  auto texture = Load<Texture2D>(path);
  if (!texture) return nullptr;
  std::string key = "sprite:" + path;
  if (auto it = Cache().find(key); it != Cache().end()) {
    auto sprite = std::static_pointer_cast<Sprite>(it->second);
    if (sprite->texture == texture) return sprite;
  }
  auto sprite = Sprite::Create(texture, texture->name);
  Cache()[key] = sprite;
  return sprite;
}

template <>
std::shared_ptr<AudioClip> Resources::Load<AudioClip>(const std::string& path) {
  return LoadFile<AudioClip>("sound", path, kSoundExtensions, &WavReader::Read);
}

template <>
std::shared_ptr<GameObjectTemplate> Resources::Load<GameObjectTemplate>(const std::string& path) {
  auto it = Templates().find(path);
  return it == Templates().end() ? nullptr : it->second;
}

void Resources::RegisterTemplate(const std::string& path, GameObjectTemplate::Builder builder) {
  if (!Acceptable(path)) {
    Refuse(path);
    return;
  }
  Templates()[path] = std::make_shared<GameObjectTemplate>(path, std::move(builder));
}

void Resources::UnregisterTemplate(const std::string& path) { Templates().erase(path); }

void Resources::UnloadUnusedAssets() {
  // Sprites first: they hold their textures.
  for (int pass = 0; pass < 2; ++pass)
    std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
