#pragma once
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/text/Font.h"

namespace engine {

// The rich-text component's font: a font built from a named source file.
struct FontAsset {
  std::string name;
  std::string sourceFontFileName;
  std::shared_ptr<Font> font;

  // A missing file logs an error and falls back to DejaVu Sans.
  static std::shared_ptr<FontAsset> Create(std::string name, const std::string& fontFilePath);
  static std::shared_ptr<FontAsset> Default();  // DejaVu Sans with its style files
  // The asset for texts in a language: Noto Sans Devanagari for Hindi,
  // DejaVu Sans for the rest.
  static std::shared_ptr<FontAsset> ForLanguage(SystemLanguage language);
  // "DejaVuSans" or "NotoSansDevanagari"; none for another name.
  static std::shared_ptr<FontAsset> Named(const std::string& name);
};

}  // namespace engine
