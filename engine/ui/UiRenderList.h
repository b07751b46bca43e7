#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/assets/Texture2D.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Glyphs placed on the screen: pen positions in screen pixels (y up), to be
// drawn at `pixelSize` from a glyph atlas.
struct ScreenGlyphRun {
  Font::Face face;
  float pixelSize = 14;
  Color color;
  std::vector<PositionedGlyph> glyphs;
};

// Places a laid-out text whose box has its lower left at `origin`, scaled
// by `scale` (canvas units to pixels).
std::vector<ScreenGlyphRun> PlaceGlyphs(const TextLayoutResult& layout, Vector2 origin, float scale);

struct UiDrawItem {
  Ref<Graphic> graphic;
  std::array<Vector3, 4> corners;  // bottom left, top left, top right, bottom right
  Rect screenRect;                 // the corners' bounding box
  Color color;                     // graphic colour x tint, alpha x canvas groups
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Texture2D> texture;  // the sprite's, or a raw texture
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool clipped = false;
  Rect clipRect;  // screen pixels, when clipped
  std::vector<ScreenGlyphRun> text;
};

struct UiCanvasDraw {
  Ref<Canvas> canvas;
  int sortingOrder = 0;
  bool worldSpace = false;  // corners are world positions for a camera to project
  Camera* camera = nullptr;  // a camera-space canvas's camera, if any
  std::vector<UiDrawItem> items;
};

// What the UI draws this frame: canvases in sorting order, each with its
// visible graphics in drawing order. Built after layout; a front end walks it.
struct UiRenderList {
  std::vector<UiCanvasDraw> canvases;
  static UiRenderList Build();
};

}  // namespace engine
