#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/assets/Texture2D.h"
#include "engine/text/Font.h"
#include "engine/ui/UiRenderList.h"

namespace engine {

struct GUIStyle {
  std::shared_ptr<Font> font;  // the default font when empty
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  Color textColor = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
};

// One immediate-mode drawing, in screen pixels. `rect` is as the caller gave
// it (y down from the top); `screenRect` has y up from the bottom.
struct GuiDrawCommand {
  enum class Kind { Texture, Label };
  Kind kind = Kind::Texture;
  Rect rect;
  Rect screenRect;
  Color color;  // GUI colour at the call (times the label's text colour)
  std::shared_ptr<Texture2D> texture;
  std::string text;
  std::vector<ScreenGlyphRun> glyphs;
};

// A behaviour that draws through GUI each frame in its OnGUI, after the
// late updates, while it is active and enabled.
class GuiBehaviour : public Behaviour {
 public:
  GuiBehaviour();
  GuiBehaviour(const GuiBehaviour& other) = default;
  virtual void OnGUI() {}
};

// Immediate-mode drawing: commands collected during the frame's pass, kept
// until the next pass for a front end to draw above every canvas.
namespace GUI {
Color color();
void setColor(Color c);
void DrawTexture(Rect position, const std::shared_ptr<Texture2D>& texture);
void Label(Rect position, const std::string& text, const GUIStyle& style);
const std::vector<GuiDrawCommand>& commands();
// Clears the commands and calls every OnGUI; the engine's frame hook runs it.
void RunPass();
}  // namespace GUI

}  // namespace engine
