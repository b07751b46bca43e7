/*
 * Keeps debug lines in one list shared by all callers; expired lines leave it only when Visible
 * runs, so without that call it grows until Clear.
 */
#include "engine/debug/DebugDraw.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {
namespace {

std::vector<DebugDraw::Line>& Lines() {
  static std::vector<DebugDraw::Line> lines;
  return lines;
}

}  // namespace

void DebugDraw::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
  double until = duration > 0 ? Time::timeAsDouble() + duration : 0;
  Lines().push_back({start, end, color, Time::frameCount(), until});
}

const std::vector<DebugDraw::Line>& DebugDraw::Visible() {
  auto& lines = Lines();
  const int64_t frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  std::erase_if(lines, [&](const Line& l) { return l.until > 0 ? now >= l.until : l.frame != frame; });
  // This is the shared list itself, so a later DrawLine or Clear changes what the caller holds.
  return lines;
}

void DebugDraw::Clear() { Lines().clear(); }

}  // namespace engine
