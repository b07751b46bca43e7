#pragma once
#include "frontend/FrameStats.h"
#include "frontend/gl/Painter2D.h"

namespace frontend {

// The F3 overlay: a bar per recent frame against a 16.7 ms line, and the
// run's median and 95th percentile.
void DrawFrameTimeOverlay(Painter2D& painter, const FrameStats& stats, int width, int height);

}  // namespace frontend
