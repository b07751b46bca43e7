/*
 * Turns the bytes of a font file into a shared font. Both readers take the typeface's name from
 * the JSON and look it up with FontAsset::Named, so no font is built per file; ReadFont hands out
 * the asset's inner font and ReadFontAsset the asset itself.
 */
#include "engine/resources/FontReader.h"

#include <nlohmann/json.hpp>

#include "engine/text/FontAsset.h"

namespace engine {
namespace {

// The typeface's name, or empty with the reason in `error`.
std::string TypefaceName(const std::vector<uint8_t>& bytes, std::string* error) {
  // With exceptions turned off, broken JSON gives a discarded value, which the object test below
  // rejects too.
  nlohmann::json file = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!file.is_object()) {
    *error = "not a JSON object";
    return "";
  }
  auto it = file.find("font");
  if (it == file.end() || !it->is_string()) {
    *error = "\"font\" is not a typeface name";
    return "";
  }
  return it->get<std::string>();
}

}  // namespace

std::shared_ptr<Font> FontReader::ReadFont(const std::vector<uint8_t>& bytes, std::string, std::string* error) {
  std::string name = TypefaceName(bytes, error);
  if (name.empty()) return nullptr;
  auto asset = FontAsset::Named(name);
  if (!asset) *error = "no typeface named \"" + name + "\"";
  return asset ? asset->font : nullptr;
}

std::shared_ptr<FontAsset> FontReader::ReadFontAsset(const std::vector<uint8_t>& bytes, std::string,
                                                     std::string* error) {
  std::string name = TypefaceName(bytes, error);
  if (name.empty()) return nullptr;
  auto asset = FontAsset::Named(name);
  if (!asset) *error = "no typeface named \"" + name + "\"";
  return asset;
}

}  // namespace engine
