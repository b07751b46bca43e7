/*
 * Draws five square pictures in code and pairs them with fixed advertisement texts and colours.
 * AdCreatives builds the list on its first call: Make gives each recipe its own canvas, runs its
 * draw function and stores the resulting texture. The draw functions work in fractions of the side
 * with y growing upwards, and later shapes cover earlier ones, so the order of calls is part of
 * the picture. The list stays unchanged afterwards, which lets callers hold indices and pointers
 * into it.
 */
#include "platform/ads/AdCreatives.h"

#include <cmath>

#include "platform/ads/PictureCanvas.h"

namespace platform::ads {
namespace {

using engine::Color;

constexpr int kSize = 256;  // the picture's side in pixels

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// A lighthouse sweeping its beam over a night harbour.
void DrawHarbour(PictureCanvas& c) {
  c.Shade([](float, float y) { return Mix({0.03f, 0.07f, 0.2f}, {0.1f, 0.22f, 0.45f}, y); });
  // The beam comes before the tower, so the lamp drawn later hides its tip at x 0.45.
  c.Triangle(0.45f, 0.74f, 1.1f, 0.95f, 1.1f, 0.55f, {1, 0.9f, 0.45f, 0.35f});
  c.Rect(0, 0, 1, 0.3f, {0.02f, 0.12f, 0.3f, 1});
  for (int i = 0; i < 5; ++i) {
    float y = 0.05f + 0.05f * static_cast<float>(i);
    // Five waves centred at y 0.05 to 0.25: with a swing of 0.012 and a half-thickness of 0.006
    // the top one reaches 0.268, inside the sea's 0.3. Adding i shifts the phase, so the waves do
    // not run in step.
    c.Paint([=](float px, float py) { return std::abs(py - y - 0.012f * std::sin(px * 25 + i)) < 0.006f; },
            {0.3f, 0.5f, 0.8f, 0.8f});
  }
  c.Triangle(0.33f, 0.3f, 0.5f, 0.3f, 0.43f, 0.72f, {0.95f, 0.95f, 0.95f, 1});
  for (float y : {0.4f, 0.54f}) c.Rect(0.3f, y, 0.53f, y + 0.05f, {0.85f, 0.15f, 0.15f, 1});
  c.Rect(0.39f, 0.7f, 0.47f, 0.78f, {1, 0.88f, 0.3f, 1});
  c.Triangle(0.37f, 0.78f, 0.49f, 0.78f, 0.43f, 0.85f, {0.85f, 0.15f, 0.15f, 1});
  // i % 3 spreads the stars over rows at y 0.9, 0.83 and 0.76.
  for (int i = 0; i < 12; ++i)
    c.Ellipse(0.07f + 0.08f * static_cast<float>(i), 0.9f - 0.07f * static_cast<float>(i % 3), 0.006f, 0.006f,
              {1, 1, 1, 0.9f});
}

// A tortoise racing down a green hill, shell first.
void DrawTortoise(PictureCanvas& c) {
  c.Shade([](float, float y) { return Mix({1, 0.78f, 0.45f}, {0.45f, 0.75f, 1}, y); });
  // The centre lies below the picture, so just the hill's cap shows, with its top at -0.35 + 0.62
  // = 0.27.
  c.Ellipse(0.5f, -0.35f, 0.9f, 0.62f, {0.25f, 0.62f, 0.25f, 1});
  for (int i = 0; i < 4; ++i) {
    float y = 0.42f + 0.07f * static_cast<float>(i);
    // The speed streaks shorten upwards, ending at x 0.3, 0.25, 0.2 and 0.15.
    c.Rect(0.04f, y, 0.3f - 0.05f * static_cast<float>(i), y + 0.02f, {1, 1, 1, 0.8f});
  }
  c.Ellipse(0.58f, 0.38f, 0.24f, 0.12f, {0.36f, 0.62f, 0.3f, 1});
  c.Ellipse(0.86f, 0.4f, 0.08f, 0.06f, {0.36f, 0.62f, 0.3f, 1});
  c.Ellipse(0.89f, 0.42f, 0.012f, 0.012f, {0.05f, 0.05f, 0.05f, 1});
  // The shell: the upper half of a disc.
  c.Paint([](float x, float y) { return y >= 0.38f && std::hypot((x - 0.56f) / 0.26f, (y - 0.38f) / 0.26f) <= 1; },
          {0.55f, 0.35f, 0.12f, 1});
  for (float x : {0.42f, 0.56f, 0.7f}) c.Ellipse(x, 0.5f, 0.05f, 0.05f, {0.95f, 0.6f, 0.1f, 1});
  // The rim follows the shell's flat edge: 0.56 plus or minus 0.26 gives 0.3 to 0.82.
  c.Rect(0.3f, 0.38f, 0.82f, 0.41f, {0.95f, 0.6f, 0.1f, 1});
}

// A steaming cup on a café table.
void DrawCafe(PictureCanvas& c) {
  c.Shade([](float x, float y) {
    // The fraction of x * 12 repeats twelve times across, so a dot is a square of 0.18 / 12 =
    // 0.015 of the side, about 4 pixels of 256.
    bool dot = std::fmod(x * 12, 1.0f) < 0.18f && std::fmod(y * 12, 1.0f) < 0.18f;
    return dot ? Color{0.55f, 0.35f, 0.22f} : Mix({0.42f, 0.25f, 0.15f}, {0.62f, 0.42f, 0.28f}, y);
  });
  c.Rect(0, 0, 1, 0.22f, {0.3f, 0.18f, 0.1f, 1});
  c.Ellipse(0.5f, 0.22f, 0.34f, 0.05f, {0.95f, 0.93f, 0.88f, 1});
  c.Rect(0.3f, 0.24f, 0.7f, 0.55f, {0.97f, 0.95f, 0.9f, 1});
  c.Ellipse(0.5f, 0.24f, 0.2f, 0.04f, {0.97f, 0.95f, 0.9f, 1});
  c.Ellipse(0.75f, 0.4f, 0.08f, 0.09f, {0.97f, 0.95f, 0.9f, 1});
  // The handle's hole is a smaller ellipse in the wall's lighter colour, not a real gap.
  c.Ellipse(0.75f, 0.4f, 0.045f, 0.055f, {0.62f, 0.42f, 0.28f, 1});
  c.Ellipse(0.5f, 0.55f, 0.2f, 0.04f, {0.35f, 0.2f, 0.1f, 1});
  for (float x0 : {0.4f, 0.5f, 0.6f})
    c.Paint([=](float x, float y) { return y > 0.6f && y < 0.9f && std::abs(x - x0 - 0.03f * std::sin(y * 30)) < 0.012f; },
            {1, 1, 1, 0.6f});
}

// A skyline with one tower still growing under a crane.
void DrawSkyline(PictureCanvas& c) {
  c.Shade([](float, float y) { return Mix({0.98f, 0.72f, 0.5f}, {0.35f, 0.6f, 0.95f}, y); });
  const float heights[] = {0.35f, 0.55f, 0.42f, 0.8f, 0.48f, 0.62f, 0.3f};
  for (int i = 0; i < 7; ++i) {
    float x0 = 0.02f + 0.14f * static_cast<float>(i), x1 = x0 + 0.12f, h = heights[i];
    // Tower 3 spans x 0.44 to 0.56 and ends at 0.8, where the crane's mast starts; changing its
    // height means moving the crane as well.
    Color body = i == 3 ? Color{0.95f, 0.75f, 0.2f, 1} : Color{0.25f, 0.3f, 0.4f, 1};
    c.Rect(x0, 0, x1, h, body);
    // Windows are 0.03 high and start below h - 0.04, so they end under the roof. For h = 0.35 the
    // rows start at 0.05, 0.12, 0.19 and 0.26.
    for (float y = 0.05f; y < h - 0.04f; y += 0.07f)
      for (float x = x0 + 0.02f; x < x1 - 0.02f; x += 0.04f) c.Rect(x, y, x + 0.02f, y + 0.03f, {1, 0.95f, 0.7f, 0.9f});
  }
  c.Rect(0.5f, 0.8f, 0.52f, 0.97f, {0.2f, 0.2f, 0.2f, 1});
  c.Rect(0.3f, 0.95f, 0.75f, 0.97f, {0.2f, 0.2f, 0.2f, 1});
  c.Rect(0.33f, 0.84f, 0.34f, 0.95f, {0.2f, 0.2f, 0.2f, 1});
  c.Rect(0.3f, 0.8f, 0.37f, 0.84f, {0.85f, 0.3f, 0.2f, 1});
}

// A crescent moon over notes drifting through the night.
void DrawMelodies(PictureCanvas& c) {
  c.Shade([](float x, float y) { return Mix({0.12f, 0.05f, 0.25f}, {0.45f, 0.2f, 0.6f}, (x + y) / 2); });
  c.Ellipse(0.7f, 0.72f, 0.18f, 0.18f, {0.95f, 0.93f, 0.8f, 1});
  // A second disc, near the sky's middle colour and shifted up and right, bites the crescent out
  // of the moon.
  c.Ellipse(0.78f, 0.78f, 0.16f, 0.16f, {0.28f, 0.12f, 0.42f, 1});
  for (int i = 0; i < 3; ++i) {
    float x = 0.15f + 0.22f * static_cast<float>(i), y = 0.2f + 0.12f * static_cast<float>(i % 2);
    c.Ellipse(x, y, 0.06f, 0.045f, {0.9f, 0.9f, 1, 1});
    c.Rect(x + 0.045f, y, x + 0.06f, y + 0.28f, {0.9f, 0.9f, 1, 1});
  }
  // The beam joins the stems: the first starts at x 0.195 and the last ends at 0.65.
  c.Rect(0.2f, 0.46f, 0.64f, 0.5f, {0.9f, 0.9f, 1, 1});
  // Wrapped multiples of i scatter the stars without a random source, so the picture is the same
  // on each run; y stays between 0.55 and 0.97.
  for (int i = 0; i < 14; ++i)
    c.Ellipse(std::fmod(0.13f * static_cast<float>(i * 7), 1.0f), 0.55f + std::fmod(0.09f * static_cast<float>(i * 5), 0.42f),
              0.007f, 0.007f, {1, 1, 1, 0.85f});
}

struct Recipe {
  AdCreative creative;
  void (*draw)(PictureCanvas&);
};

std::vector<AdCreative> Make() {
  std::vector<Recipe> recipes = {
      {{"harbor_lights_01", "Harbor Lights", "Light every lamp in the bay", "PLAY NOW",
        {0.04f, 0.1f, 0.26f, 1}, {1, 0.8f, 0.25f, 1}, nullptr},
       DrawHarbour},
      {{"turbo_tortoise_01", "Turbo Tortoise", "Slow and steady? Not today.", "INSTALL",
        {0.14f, 0.36f, 0.16f, 1}, {1, 0.62f, 0.12f, 1}, nullptr},
       DrawTortoise},
      {{"cocoa_cove_01", "Cocoa Cove Cafe", "Fresh beans, free refills", "ORDER",
        {0.3f, 0.18f, 0.1f, 1}, {0.98f, 0.86f, 0.62f, 1}, nullptr},
       DrawCafe},
      {{"skyline_builder_01", "Skyline Builder", "Stack the tallest tower in town", "BUILD",
        {0.16f, 0.22f, 0.34f, 1}, {0.98f, 0.76f, 0.22f, 1}, nullptr},
       DrawSkyline},
      {{"moonlit_melodies_01", "Moonlit Melodies", "Sleep sounds for night owls", "LISTEN",
        {0.2f, 0.08f, 0.32f, 1}, {0.86f, 0.8f, 1, 1}, nullptr},
       DrawMelodies},
  };
  std::vector<AdCreative> out;
  for (auto& r : recipes) {
    PictureCanvas canvas(kSize);
    r.draw(canvas);
    // The texture takes the id before the creative is moved into the list.
    r.creative.picture = canvas.Texture(r.creative.id);
    out.push_back(std::move(r.creative));
  }
  return out;
}

}  // namespace

const std::vector<AdCreative>& AdCreatives() {
  static const std::vector<AdCreative> all = Make();
  return all;
}

}  // namespace platform::ads
