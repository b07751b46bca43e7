/*
 * Wraps fonts as named assets. The two built-in assets are created once and handed out by name or
 * language, while Create makes a new asset on each call. That asset keeps the requested path as
 * its source file name even when the font fell back.
 */
#include "engine/text/FontAsset.h"

namespace engine {
namespace {

std::shared_ptr<FontAsset> Wrap(std::string name, std::shared_ptr<Font> font, std::string file) {
  auto a = std::make_shared<FontAsset>();
  a->name = std::move(name);
  a->sourceFontFileName = std::move(file);
  a->font = std::move(font);
  return a;
}

}  // namespace

std::shared_ptr<FontAsset> FontAsset::Create(std::string name, const std::string& fontFilePath) {
  // `name` is copied into both calls: arguments have no fixed order of evaluation, so a move could
  // empty it too early.
  return Wrap(name, Font::FromFile(name, fontFilePath), fontFilePath);
}

std::shared_ptr<FontAsset> FontAsset::Default() {
  static auto asset = Wrap("DejaVuSans", Font::Default(), SystemFonts::kDejaVuSans);
  return asset;
}

std::shared_ptr<FontAsset> FontAsset::ForLanguage(SystemLanguage language) {
  return language == SystemLanguage::Hindi ? Named("NotoSansDevanagari") : Default();
}

std::shared_ptr<FontAsset> FontAsset::Named(const std::string& name) {
  static auto devanagari = Wrap("NotoSansDevanagari", Font::Devanagari(), SystemFonts::kNotoSansDevanagari);
  if (name == "NotoSansDevanagari") return devanagari;
  if (name == Default()->name) return Default();
  return nullptr;
}

}  // namespace engine
