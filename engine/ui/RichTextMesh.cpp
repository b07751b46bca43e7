/*
 * Lays out world text with the shared rich-text settings, adding its own size, colour and
 * alignment.
 */
#include "engine/ui/RichTextMesh.h"

#include "engine/ui/RichText.h"

namespace engine {

TextSettings RichTextMesh::Settings() const {
  TextSettings s = RichTextSettings(font_, fontStyle_, richText, enableWordWrapping);
  s.fontSize = fontSize;
  s.color = color;
  s.alignment = alignment;
  return s;
}

const TextLayoutResult& RichTextMesh::layout() {
  return layout_.Get(ApplyCaseStyle(text(), fontStyle_), Settings(), size);
}

float RichTextMesh::preferredWidth() {
  // Measures without wrapping, in a cache separate from the one layout() uses.
  TextSettings s = Settings();
  s.wrap = false;
  return unwrapped_.Get(ApplyCaseStyle(text(), fontStyle_), s, {0, 0}).width;
}

}  // namespace engine
