/*
 * Paints ads whose rectangles, strings and colours were worked out beforehand in an
 * AdOverlay::Layout; most font sizes here are fractions of the rectangle heights. Drawing runs
 * back to front, since a later call covers an earlier one: creative first, then the badge, then
 * the notice and close button. The full-screen ad follows the banner and so covers it where they
 * overlap. An ad absent from the layout draws nothing.
 */
#include "frontend/gl/AdPainter.h"

namespace frontend {
namespace {

engine::TextSettings Style(float size, engine::Color colour, bool bold,
                           engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
  engine::TextSettings s;
  s.fontSize = size;
  s.bold = bold;
  s.color = colour;
  s.alignment = align;
  s.richText = false;
  return s;
}

// The small mark every ad carries.
void Badge(Painter2D& painter, const engine::Rect& at) {
  painter.FillRect(at, {0.98f, 0.82f, 0.2f, 1});
  painter.DrawText("Ad", Style(at.height * 0.7f, {0.1f, 0.1f, 0.1f, 1}, true, engine::TextAnchor::MiddleCenter), at);
}

// Shared by both kinds of ad, which differ in text sizes and alignment. The button swaps the two
// ad colours: accent as fill, background as lettering.
void DrawCreative(Painter2D& painter, const AdOverlay::Creative& c, float titleSize, float lineSize,
                  engine::TextAnchor align) {
  painter.FillRect(c.area, c.background);
  // A zero image means there is no picture, and the background fill stays visible in its place.
  if (c.image) painter.DrawImage(c.picture, c.image, {0, 0, 1, 1}, engine::Color::white());
  painter.DrawText(c.advertiser, Style(titleSize, c.accent, true, align), c.title);
  painter.DrawText(c.headline, Style(lineSize, engine::Color::white(), false, align), c.line);
  painter.FillRect(c.action, c.accent);
  painter.DrawText(c.callToAction, Style(c.action.height * 0.45f, c.background, true, engine::TextAnchor::MiddleCenter),
                   c.action);
}

}  // namespace

void DrawAds(Painter2D& painter, const AdOverlay::Layout& l) {
  if (l.banner) {
    const AdOverlay::Banner& b = *l.banner;
    painter.FillRect(b.strip, b.stripColor);
    DrawCreative(painter, b.creative, b.creative.title.height * 0.75f, b.creative.line.height * 0.62f,
                 engine::TextAnchor::MiddleLeft);
    // The badge scales with the banner and sits in the corner at x and yMax: an area 100 high
    // gives a badge 42 by 30 with type of size 21.
    const float side = b.creative.area.height * 0.3f;
    Badge(painter, {b.creative.area.x, b.creative.area.yMax() - side, side * 1.4f, side});
  }
  if (l.fullScreen) {
    const AdOverlay::FullScreen& f = *l.fullScreen;
    DrawCreative(painter, f.creative, f.creative.title.height * 0.6f, f.creative.line.height * 0.6f,
                 engine::TextAnchor::MiddleCenter);
    // Fixed size: 24 high starting 28 below notice.y, which leaves a gap of 4 to the notice.
    Badge(painter, {f.notice.x, f.notice.y - 28, 40, 24});
    if (!f.noticeText.empty()) {
      painter.FillRect(f.notice, {0, 0, 0, 0.55f});
      painter.DrawText(f.noticeText, Style(f.notice.height * 0.5f, engine::Color::white(), true,
                                           engine::TextAnchor::MiddleCenter),
                       f.notice);
    }
    if (f.closable) {
      painter.FillRect(f.close, {0, 0, 0, 0.7f});
      painter.DrawText("\u2715", Style(f.close.height * 0.6f, engine::Color::white(), true,
                                       engine::TextAnchor::MiddleCenter),
                       f.close);
    }
  }
}

}  // namespace frontend
