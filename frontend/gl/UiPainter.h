#pragma once
#include <vector>

#include "engine/ui/GUI.h"
#include "engine/ui/UiRenderList.h"
#include "frontend/gl/Painter2D.h"

namespace frontend {

// Draws one canvas's graphics in order: images (sprites, fills, clips) and texts
// (texts on screen canvases only).
void DrawCanvas(Painter2D& painter, const engine::UiCanvasDraw& canvas);
// The immediate-mode drawings of the last pass, above every canvas.
void DrawGuiCommands(Painter2D& painter, const std::vector<engine::GuiDrawCommand>& commands);

}  // namespace frontend
