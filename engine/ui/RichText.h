#pragma once
#include <memory>
#include <string>

#include "engine/text/FontAsset.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

// Layout settings and shown text for a rich-text font asset and style bits;
// shared by the UI and world kinds.
TextSettings RichTextSettings(const std::shared_ptr<FontAsset>& font, FontStyles style, bool richText, bool wrap);
// Upper or lower case by style, outside tags.
std::string ApplyCaseStyle(std::string text, FontStyles style);

// The rich-text UI text: a font asset, style bits, tags always read unless
// switched off.
class RichText : public TextGraphic {
 public:
  RichText() : TextGraphic(36) {}

  const std::shared_ptr<FontAsset>& font() const { return font_; }
  void setFont(std::shared_ptr<FontAsset> f) { font_ = f ? std::move(f) : FontAsset::Default(); }
  FontStyles fontStyle() const { return fontStyle_; }
  void setFontStyle(FontStyles s) { fontStyle_ = s; }
  bool richText = true;
  bool enableWordWrapping = true;

 protected:
  TextSettings Settings() const override;
  std::string DisplayedText() const override;  // upper or lower case by style

 private:
  std::shared_ptr<FontAsset> font_ = FontAsset::Default();
  FontStyles fontStyle_ = FontStyles::Normal;
};

}  // namespace engine
