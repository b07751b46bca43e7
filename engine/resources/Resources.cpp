/*
 * Loads assets by path and shares them through one cache. A typed Load reaches LoadFile, which
 * picks the reader for the type, has Resolve find the real file, and runs the reader only when the
 * cache has no entry. Sprites are built on a loaded texture and kept in the same cache, while
 * object templates live in a map of their own and touch no files. The cache owns its assets, so
 * they stay alive until UnloadUnusedAssets drops them.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <iterator>
#include <map>
#include <typeindex>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/render/Material.h"
#include "engine/resources/FontReader.h"
#include "engine/resources/MaterialReader.h"
#include "engine/resources/PngReader.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/FontAsset.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
struct Kind {
  // Also the prefix of the cache key, so two types must not share a name: one .font file is cached
  // separately under "font:" and "font asset:".
  std::string name;
  std::vector<std::string> extensions;
  Resources::Reader<void> read;
};

std::shared_ptr<void> ReadText(const std::vector<uint8_t>& bytes, std::string name, std::string*) {
  auto t = std::make_shared<TextAsset>();
  t->name = std::move(name);
  t->text.assign(bytes.begin(), bytes.end());
  t->bytes = bytes;
  return t;
}

std::map<std::type_index, Kind>& Kinds() {
  static std::map<std::type_index, Kind> kinds{
      {typeid(TextAsset), {"text", {".txt", ".json", ".xml", ".csv", ".bytes", ".html", ".md", ".yaml"}, &ReadText}},
      {typeid(Texture2D), {"texture", {".png"}, &PngReader::Read}},
      {typeid(AudioClip), {"sound", {".wav"}, &WavReader::Read}},
      {typeid(Material), {"material", {".mat"}, &MaterialReader::Read}},
      {typeid(Font), {"font", {".font"}, &FontReader::ReadFont}},
      {typeid(FontAsset), {"font asset", {".font"}, &FontReader::ReadFontAsset}},
  };
  return kinds;
}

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
    // Whole parts are compared, so "a/../b" is refused but "a..b" passes.
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool Inside(const fs::path& root, const fs::path& p) {
  // Compares part by part rather than as text, so /srv/assets-old/x is not inside /srv/assets: the
  // parts "assets-old" and "assets" differ.
  auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  return r == root.end();
}

void Refuse(const std::string& path) { Debug::LogWarning("Resources: refused path \"" + path + "\""); }

std::optional<std::vector<uint8_t>> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

void Resources::AddReader(std::type_index type, std::string kind, std::vector<std::string> extensions,
                          Reader<void> read) {
  // Replaces the reader of a type that already has one, built-in kinds included; assets cached
  // earlier stay.
  Kinds()[type] = {std::move(kind), std::move(extensions), std::move(read)};
}

// Through the cache: the kind's reader turns the file's bytes into the asset.
std::shared_ptr<void> Resources::LoadFile(std::type_index type, const std::string& path) {
  auto kind = Kinds().find(type);
  if (kind == Kinds().end()) {
    Debug::LogWarning(std::string("Resources: no reader for assets of type ") + type.name());
    return nullptr;
  }
  const Kind& k = kind->second;
  auto file = Resolve(path, k.extensions);
  if (!file) return nullptr;
  // The resolved file is the key, so two paths that lead to one file through a link share one
  // asset.
  std::string key = k.name + ":" + file->string();
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  auto bytes = ReadFile(*file);
  std::string error = "cannot read the file";
  std::shared_ptr<void> asset;
  try {
    // The asset's name is the last part of the requested path: "shoot" for "Sound/shoot".
    if (bytes) asset = k.read(*bytes, fs::path(path).filename().string(), &error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!asset) {
    Debug::LogWarning("Resources: \"" + path + "\" is not a usable " + k.name + ": " + error);
    return nullptr;
  }
  // Stored only on success, so a failed load is tried again on the next call.
  Cache()[key] = asset;
  return asset;
}

std::optional<fs::path> Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
  if (!Acceptable(path)) {
    Refuse(path);
    return std::nullopt;
  }
  std::error_code ec;
  fs::path root = fs::canonical(Application::assetsPath(), ec);
  if (ec) return std::nullopt;
  // Extensions are tried in order and the first regular file wins, but a link that leads outside
  // ends the search.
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
std::shared_ptr<Sprite> Resources::Load<Sprite>(const std::string& path) {
  auto texture = Load<Texture2D>(path);
  if (!texture) return nullptr;
  std::string key = "sprite:" + path;
  if (auto it = Cache().find(key); it != Cache().end()) {
    auto sprite = std::static_pointer_cast<Sprite>(it->second);
    // A cached sprite is reused only while it shows the texture that the path yields now;
    // otherwise a new one takes its place.
    if (sprite->texture == texture) return sprite;
  }
  auto sprite = Sprite::Create(texture, texture->name);
  Cache()[key] = sprite;
  return sprite;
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
  // Registering a path again replaces its template; callers who hold the old one keep it.
  Templates()[path] = std::make_shared<GameObjectTemplate>(path, std::move(builder));
}

void Resources::UnregisterTemplate(const std::string& path) { Templates().erase(path); }

// A use count of 1 means that the cache is the sole owner. Dropping a sprite can bring its texture
// down to 1 after the first pass has gone by it, and the second pass then catches the texture.
void Resources::UnloadUnusedAssets() {
  // Sprites first: they hold their textures.
  for (int pass = 0; pass < 2; ++pass)
    std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
