/*
 * Paints a square picture for a promoted game out of ellipses, triangles and rectangles, and turns
 * it into a sprite. HouseAdPicture looks in its cache first, then picks the game's drawing
 * function, runs it on a new canvas and stores the result. Coordinates are fractions of the side
 * from 0 to 1, with low y at the foot. Order matters inside a drawing, because later shapes cover
 * earlier ones.
 */
#include "engagement/ads/HouseAdPictures.h"

#include <cmath>
#include <map>

#include "platform/ads/PictureCanvas.h"

namespace {

using engine::Color;
using platform::ads::PictureCanvas;

constexpr int kSide = 320;

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// A heart whose point is at (x, y - size).
void Heart(PictureCanvas& c, float x, float y, float size, Color colour) {
  // The lobes sit half a size to either side with a radius of 0.55 sizes, so they overlap in the
  // middle and leave no gap.
  c.Ellipse(x - size * 0.5f, y, size * 0.55f, size * 0.55f, colour);
  c.Ellipse(x + size * 0.5f, y, size * 0.55f, size * 0.55f, colour);
  // The tip lies 1.3 sizes below y: a heart of size 0.08 at y 0.5 ends at 0.396.
  c.Triangle(x - size * 1.02f, y - size * 0.15f, x + size * 1.02f, y - size * 0.15f, x, y - size * 1.3f, colour);
}

void Card(PictureCanvas& c, float x0, float y0, float w, float h, Color face) {
  // The half-transparent dark rectangle is 0.01 larger on each side and goes first, so the face
  // leaves just a thin rim of it, which separates overlapping cards.
  c.Rect(x0 - 0.01f, y0 - 0.01f, x0 + w + 0.01f, y0 + h + 0.01f, {0.1f, 0.1f, 0.12f, 0.5f});
  c.Rect(x0, y0, x0 + w, y0 + h, face);
}

// Tiles to match, one lit up.
void DrawTessary(PictureCanvas& c) {
  c.Shade([](float x, float y) { return Mix({0.05f, 0.4f, 0.45f}, {0.2f, 0.7f, 0.7f}, (x + y) / 2); });
  const Color tiles[] = {{0.95f, 0.35f, 0.3f}, {0.98f, 0.8f, 0.2f}, {0.35f, 0.6f, 0.95f}, {0.55f, 0.85f, 0.4f}};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      // A step of 0.205 with tiles 0.18 wide leaves gaps of 0.025, and the fourth tile ends at
      // 0.895.
      const float x = 0.1f + 0.205f * static_cast<float>(col), y = 0.1f + 0.205f * static_cast<float>(row);
      c.Rect(x + 0.012f, y - 0.012f, x + 0.18f + 0.012f, y + 0.18f - 0.012f, {0, 0, 0, 0.25f});
      // Each row starts one colour further back: row 0 uses 0, 1, 2, 3 and row 1 uses 3, 0, 1, 2.
      // Tiles side by side or above one another therefore differ in colour.
      c.Rect(x, y, x + 0.18f, y + 0.18f, tiles[(row * 3 + col) % 4]);
      c.Rect(x + 0.03f, y + 0.12f, x + 0.15f, y + 0.15f, {1, 1, 1, 0.35f});
    }
  // The glow lies over the tile in row 2, column 2, whose middle is at 0.6, and its radius of 0.13
  // spills past the tile's half width of 0.09.
  c.Ellipse(0.615f, 0.615f, 0.13f, 0.13f, {1, 1, 0.8f, 0.35f});
}

// A fan of cards under a watching crow.
void DrawCorvane(PictureCanvas& c) {
  c.Shade([](float, float y) { return Mix({0.05f, 0.07f, 0.2f}, {0.18f, 0.22f, 0.45f}, y); });
  for (int i = 0; i < 3; ++i) {
    const float x = 0.2f + 0.16f * static_cast<float>(i), y = 0.12f + 0.04f * static_cast<float>(i);
    Card(c, x, y, 0.3f, 0.42f, {0.97f, 0.96f, 0.92f, 1});
  }
  // Drawn after the loop to land on the front card, which spans x 0.52 to 0.82 and so has its
  // middle at 0.67.
  Heart(c, 0.67f, 0.42f, 0.07f, {0.85f, 0.15f, 0.2f, 1});
  c.Ellipse(0.3f, 0.76f, 0.16f, 0.1f, {0.05f, 0.05f, 0.07f, 1});
  c.Ellipse(0.44f, 0.82f, 0.07f, 0.07f, {0.05f, 0.05f, 0.07f, 1});
  c.Triangle(0.5f, 0.84f, 0.5f, 0.8f, 0.58f, 0.81f, {0.95f, 0.75f, 0.2f, 1});
  c.Ellipse(0.46f, 0.84f, 0.012f, 0.012f, {1, 1, 1, 1});
  c.Triangle(0.14f, 0.8f, 0.16f, 0.72f, 0.02f, 0.7f, {0.05f, 0.05f, 0.07f, 1});
}

// Two cards on the green felt.
void DrawDunmere(PictureCanvas& c) {
  c.Shade([](float x, float y) {
    const float d = std::hypot(x - 0.5f, y - 0.5f);
    // The corners are about 0.707 from the middle, and 0.707 * 1.4 is about 0.99, so the darkest
    // green is reached just there.
    return Mix({0.1f, 0.5f, 0.25f}, {0.03f, 0.25f, 0.12f}, d * 1.4f);
  });
  Card(c, 0.16f, 0.22f, 0.34f, 0.5f, {0.98f, 0.97f, 0.94f, 1});
  Card(c, 0.5f, 0.28f, 0.34f, 0.5f, {0.98f, 0.97f, 0.94f, 1});
  Heart(c, 0.33f, 0.5f, 0.08f, {0.85f, 0.15f, 0.2f, 1});
  // Three discs and a triangle make the club, centred at x 0.67 on the second card.
  c.Ellipse(0.67f, 0.55f, 0.07f, 0.07f, {0.1f, 0.1f, 0.12f, 1});
  c.Ellipse(0.61f, 0.48f, 0.06f, 0.06f, {0.1f, 0.1f, 0.12f, 1});
  c.Ellipse(0.73f, 0.48f, 0.06f, 0.06f, {0.1f, 0.1f, 0.12f, 1});
  c.Triangle(0.64f, 0.38f, 0.7f, 0.38f, 0.67f, 0.5f, {0.1f, 0.1f, 0.12f, 1});
}

// One big spade among the stars.
void DrawPelloran(PictureCanvas& c) {
  c.Shade([](float, float y) { return Mix({0.3f, 0.04f, 0.1f}, {0.55f, 0.1f, 0.2f}, y); });
  for (int i = 0; i < 16; ++i)
    c.Ellipse(std::fmod(0.17f * static_cast<float>(i * 5), 1.0f), std::fmod(0.23f * static_cast<float>(i * 3), 1.0f),
              0.008f, 0.008f, {1, 0.95f, 0.8f, 0.9f});
  const Color spade{0.08f, 0.06f, 0.08f, 1};
  c.Ellipse(0.38f, 0.5f, 0.16f, 0.16f, spade);
  c.Ellipse(0.62f, 0.5f, 0.16f, 0.16f, spade);
  c.Triangle(0.22f, 0.55f, 0.78f, 0.55f, 0.5f, 0.88f, spade);
  c.Triangle(0.5f, 0.5f, 0.38f, 0.16f, 0.62f, 0.16f, spade);
  c.Rect(0.36f, 0.62f, 0.42f, 0.66f, {1, 1, 1, 0.25f});
}

// The fox's face in the autumn wood.
void DrawFennick(PictureCanvas& c) {
  c.Shade([](float, float y) { return Mix({0.2f, 0.35f, 0.15f}, {0.55f, 0.75f, 0.45f}, y); });
  const Color fur{0.93f, 0.45f, 0.1f, 1}, white{0.98f, 0.96f, 0.92f, 1}, dark{0.12f, 0.08f, 0.06f, 1};
  c.Triangle(0.24f, 0.62f, 0.34f, 0.92f, 0.46f, 0.66f, fur);
  c.Triangle(0.54f, 0.66f, 0.66f, 0.92f, 0.76f, 0.62f, fur);
  c.Triangle(0.3f, 0.66f, 0.35f, 0.84f, 0.41f, 0.68f, dark);
  c.Triangle(0.59f, 0.68f, 0.65f, 0.84f, 0.7f, 0.66f, dark);
  // The head follows the ears so that it covers their lower edges; the muzzle, eyes and nose then
  // go on top of it.
  c.Ellipse(0.5f, 0.55f, 0.28f, 0.2f, fur);
  c.Triangle(0.22f, 0.55f, 0.78f, 0.55f, 0.5f, 0.18f, fur);
  c.Triangle(0.28f, 0.48f, 0.5f, 0.48f, 0.5f, 0.2f, white);
  c.Triangle(0.5f, 0.48f, 0.72f, 0.48f, 0.5f, 0.2f, white);
  c.Ellipse(0.4f, 0.56f, 0.035f, 0.045f, dark);
  c.Ellipse(0.6f, 0.56f, 0.035f, 0.045f, dark);
  c.Ellipse(0.5f, 0.22f, 0.04f, 0.03f, dark);
}

// A lucky horseshoe over the race track.
void DrawStallow(PictureCanvas& c) {
  c.Shade([](float, float y) { return Mix({0.98f, 0.85f, 0.55f}, {0.45f, 0.7f, 0.95f}, y); });
  c.Rect(0, 0, 1, 0.32f, {0.45f, 0.7f, 0.3f, 1});
  // Paints the points within 0.06 of a sine line. The line swings between 0.11 and 0.21, so the
  // track stays between 0.05 and 0.27, inside the grass that ends at 0.32.
  c.Paint([](float x, float y) { return std::abs(y - 0.16f - 0.05f * std::sin(x * 6)) < 0.06f; },
          {0.62f, 0.42f, 0.25f, 1});
  for (int i = 0; i < 6; ++i) c.Rect(0.02f + 0.17f * static_cast<float>(i), 0.3f, 0.04f + 0.17f * static_cast<float>(i), 0.4f, {1, 1, 1, 1});
  c.Rect(0, 0.38f, 1, 0.4f, {1, 1, 1, 1});
  c.Paint(
      [](float x, float y) {
        // The distance is scaled by the outer radii, so 1 is the outer edge and 0.62 the inner
        // one. Cutting at y 0.48 removes the lower arc and leaves the shoe open at the foot.
        const float d = std::hypot((x - 0.5f) / 0.26f, (y - 0.62f) / 0.28f);
        return d <= 1 && d >= 0.62f && y > 0.48f;
      },
      {0.7f, 0.72f, 0.78f, 1});
  for (float a = 0.6f; a < 5.8f; a += 0.75f) {
    const float x = 0.5f + 0.21f * std::sin(a), y = 0.62f + 0.23f * std::cos(a);
    // The angle starts at the top, and the nails that would fall in the open end are skipped: at
    // 2.85 y is about 0.40, so no nail is drawn.
    if (y > 0.5f) c.Ellipse(x, y, 0.012f, 0.012f, {0.3f, 0.3f, 0.35f, 1});
  }
}

}  // namespace

std::shared_ptr<engine::Sprite> HouseAdPicture(GameLinking::Games game) {
  // The map shares ownership of the sprites, so a drawn picture lives until the program ends and
  // later calls return the same one.
  static std::map<GameLinking::Games, std::shared_ptr<engine::Sprite>> drawn;
  if (auto it = drawn.find(game); it != drawn.end()) return it->second;
  using Games = GameLinking::Games;
  void (*draw)(PictureCanvas&) = nullptr;
  // A new game needs a case here, since draw starts as null and is called after the switch without
  // a test.
  switch (game) {
    case Games::Tessary: draw = DrawTessary; break;
    case Games::Corvane: draw = DrawCorvane; break;
    case Games::Dunmere: draw = DrawDunmere; break;
    case Games::Pelloran: draw = DrawPelloran; break;
    case Games::Fennick: draw = DrawFennick; break;
    case Games::Stallow: draw = DrawStallow; break;
    case Games::Kelvara: return nullptr;  // this game promotes the others
  }
  PictureCanvas canvas(kSide);
  draw(canvas);
  const std::string name = GameLinking::AppDict().at(game).AppName;
  return drawn[game] = engine::Sprite::Create(canvas.Texture(name), name);
}
