/*
 * Collects immediate-mode drawing into one list of commands, which a pass empties and refills.
 * RunPass clears the list and calls OnGUI on the active, enabled behaviours; their DrawTexture and
 * Label calls append to it, stamped with the current colour. Colour and list are shared state held
 * by S(), so the list keeps the order of the calls.
 */
#include "engine/ui/GUI.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/UiFrame.h"

namespace engine {
namespace {

struct State {
  Color color = Color::white();
  std::vector<GuiDrawCommand> commands;
};

State& S() {
  static State s;
  return s;
}

// Flips y from the top edge to the bottom edge: on a screen 600 high, y 10 with height 30 becomes
// 560.
Rect ToScreen(Rect r) { return {r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height}; }

}  // namespace

GuiBehaviour::GuiBehaviour() { UiFrame::Install(); }

Color GUI::color() { return S().color; }
void GUI::setColor(Color c) { S().color = c; }

void GUI::DrawTexture(Rect position, const std::shared_ptr<Texture2D>& texture) {
  if (!texture) return;
  GuiDrawCommand c;
  c.kind = GuiDrawCommand::Kind::Texture;
  c.rect = position;
  c.screenRect = ToScreen(position);
  c.color = S().color;
  c.texture = texture;
  S().commands.push_back(std::move(c));
}

void GUI::Label(Rect position, const std::string& text, const GUIStyle& style) {
  GuiDrawCommand c;
  c.kind = GuiDrawCommand::Kind::Label;
  c.rect = position;
  c.screenRect = ToScreen(position);
  c.color = S().color * style.textColor;
  c.text = text;
  TextSettings s;
  s.font = style.font;
  // A size of zero or less falls back to 14.
  s.fontSize = static_cast<float>(style.fontSize > 0 ? style.fontSize : 14);
  s.bold = style.fontStyle == FontStyle::Bold || style.fontStyle == FontStyle::BoldAndItalic;
  s.italic = style.fontStyle == FontStyle::Italic || style.fontStyle == FontStyle::BoldAndItalic;
  s.color = c.color;
  s.alignment = style.alignment;
  s.wrap = style.wordWrap;
  TextLayoutResult layout = TextLayout::Layout(text, s, {position.width, position.height});
  c.glyphs = PlaceGlyphs(layout, {c.screenRect.x, c.screenRect.y}, 1.0f);
  S().commands.push_back(std::move(c));
}

const std::vector<GuiDrawCommand>& GUI::commands() { return S().commands; }

void GUI::RunPass() {
  State& s = S();
  s.commands.clear();
  for (GuiBehaviour* b : FindObjectsOfType<GuiBehaviour>()) {
    if (!b->isActiveAndEnabled()) continue;
    s.color = Color::white();  // each drawer starts from a plain colour
    try {
      // A throw is logged and the pass goes on; commands the drawer added before it stay in the
      // list.
      b->OnGUI();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
  s.color = Color::white();
}

}  // namespace engine
