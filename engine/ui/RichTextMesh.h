#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLayoutCache.h"

namespace engine {

// Rich text placed in the world: a box of `size` world units around the
// object's position (centred), laid out like the UI's rich text, drawn by
// the renderer in its sorting order.
class RichTextMesh : public Behaviour {
 public:
  virtual std::string text() const { return text_; }
  virtual void setText(const std::string& t) { text_ = t; }
  const std::shared_ptr<FontAsset>& font() const { return font_; }
  void setFont(std::shared_ptr<FontAsset> f) { font_ = f ? std::move(f) : FontAsset::Default(); }
  FontStyles fontStyle() const { return fontStyle_; }
  void setFontStyle(FontStyles s) { fontStyle_ = s; }

  float fontSize = 10;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  bool enableWordWrapping = true;
  Vector2 size{20, 5};
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // Glyph positions from the box's lower left, in world units.
  const TextLayoutResult& layout();
  float preferredWidth();

 private:
  TextSettings Settings() const;
  std::string text_;
  std::shared_ptr<FontAsset> font_ = FontAsset::Default();
  FontStyles fontStyle_ = FontStyles::Normal;
  TextLayoutCache layout_, unwrapped_;
};

}  // namespace engine
