/*
 * Draws a strip with a bar per recent frame time, a reference line and one line of figures, all
 * from FrameStats.
 */
#include "frontend/gl/FrameTimeOverlay.h"

#include <algorithm>
#include <cstdio>

namespace frontend {

void DrawFrameTimeOverlay(Painter2D& painter, const FrameStats& stats, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The full graph height stands for 33.3 ms. For a height of 1080 it is 120 pixels, about 3.6 per
  // ms, which puts the 16.7 ms line near 60.
  const float graphHeight = std::min(120.0f, h * 0.25f), msToPixels = graphHeight / 33.3f, bottom = h - graphHeight;
  painter.FillRect({0, bottom, w, graphHeight}, {0, 0, 0, 0.55f});
  const auto& recent = stats.recent();
  // Width comes from the capacity, not the current count, so bars keep their size while the
  // history fills.
  const float barWidth = w / static_cast<float>(FrameStats::kRecent);
  for (size_t i = 0; i < recent.size(); ++i) {
    // Frames longer than 33.3 ms are cut off at the graph's edge.
    float bar = std::min(graphHeight, static_cast<float>(recent[i]) * msToPixels);
    engine::Color c =
        recent[i] <= 16.7 ? engine::Color{0.3f, 0.9f, 0.4f, 0.9f} : engine::Color{0.95f, 0.3f, 0.25f, 0.9f};
    painter.FillRect({static_cast<float>(i) * barWidth, bottom, barWidth * 0.8f, bar}, c);
  }
  painter.FillRect({0, bottom + 16.7f * msToPixels, w, 1}, {1, 1, 1, 0.7f});
  char line[96];
  std::snprintf(line, sizeof line, "%.2f ms  median %.2f  p95 %.2f", recent.empty() ? 0.0 : recent.back(),
                stats.Percentile(50), stats.Percentile(95));
  engine::TextSettings text;
  text.fontSize = 16;
  text.richText = false;
  painter.DrawText(line, text, {6, bottom, w - 12, graphHeight - 4});
}

}  // namespace frontend
