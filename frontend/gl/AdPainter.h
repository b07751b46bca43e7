#pragma once
#include "frontend/AdOverlay.h"
#include "frontend/gl/Painter2D.h"

namespace frontend {

// Draws the banner strip and the full-screen ad that are on screen.
void DrawAds(Painter2D& painter, const AdOverlay::Layout& layout);

}  // namespace frontend
