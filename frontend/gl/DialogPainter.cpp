/*
 * Paints a modal dialog over whatever the frame already holds: a half-transparent black sheet, the
 * panel, then title, message and buttons. Positions and strings come from the layout. The message
 * and label styles are copies of the title style, so a change to the title's rich text or shaping
 * setting reaches them too.
 */
#include "frontend/gl/DialogPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/text/TextLayout.h"

namespace frontend {
namespace {

// One line in the box, in smaller type when it is too long for it.
engine::TextSettings OnOneLine(engine::TextSettings s, const std::string& text, float width) {
  // Wrapping goes off before measuring, so the width is that of the whole text on one line.
  s.wrap = false;
  const float wide = engine::TextLayout::PreferredSize(text, s).x;
  // Shrinks in proportion: size 24 measuring 300 in a width of 200 becomes 16. Rounding down keeps
  // it from growing too wide again. Below size 10 it stops shrinking, so very long text can still
  // overflow.
  if (wide > width) s.fontSize = std::max(10.0f, std::floor(s.fontSize * width / wide));
  return s;
}

}  // namespace

void DrawDialog(Painter2D& painter, const DialogModal::Layout& l, int pressedButton, int width, int height) {
  painter.FillRect({0, 0, static_cast<float>(width), static_cast<float>(height)}, {0, 0, 0, 0.5f});
  painter.FillRect(l.panel, {0.96f, 0.96f, 0.97f, 1});
  engine::TextSettings title;
  title.fontSize = 24;
  title.bold = true;
  title.color = {0.1f, 0.1f, 0.12f, 1};
  title.richText = false;
  title.shape = true;  // a system dialog joins and reorders Devanagari itself
  painter.DrawText(l.titleText, OnOneLine(title, l.titleText, l.title.width), l.title);
  engine::TextSettings message = title;
  message.fontSize = 19;
  message.bold = false;
  message.color = {0.25f, 0.25f, 0.28f, 1};
  painter.DrawText(l.messageText, message, l.message);
  engine::TextSettings label = title;
  label.fontSize = 20;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.color = {0.1f, 0.35f, 0.8f, 1};
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    // Compared as signed, so a negative pressedButton matches no button.
    bool pressed = static_cast<int>(i) == pressedButton;
    painter.FillRect(l.buttons[i],
                     pressed ? engine::Color{0.8f, 0.85f, 0.95f, 1} : engine::Color{0.9f, 0.9f, 0.92f, 1});
    // The 12 leaves a margin of 6 on either side of the centred label. Labels are looked up by
    // button index, so the layout must hold one for each button.
    painter.DrawText(l.labels[i], OnOneLine(label, l.labels[i], l.buttons[i].width - 12), l.buttons[i]);
  }
}

}  // namespace frontend
