#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font;
struct FontAsset;

// Font files (".font"): a JSON object naming one of the typefaces the
// engine draws with, {"font": "NotoSansDevanagari"} ("DejaVuSans" is the
// other), so that every asset of a typeface shares its faces. The same
// file serves as a plain font and as a rich-text font asset.
class FontReader {
 public:
  static std::shared_ptr<Font> ReadFont(const std::vector<uint8_t>& bytes, std::string name, std::string* error);
  static std::shared_ptr<FontAsset> ReadFontAsset(const std::vector<uint8_t>& bytes, std::string name,
                                                  std::string* error);
};

}  // namespace engine
