/*
 * Keeps one process-wide list of debug lines: drawing appends a line with its expiry time and
 * frame, and each read through Current first drops the expired ones.
 */
#include "engine/render/DebugLines.h"


#include "engine/Time.h"

namespace engine {
namespace {

std::vector<DebugLine>& Lines() {
  static std::vector<DebugLine> lines;
  return lines;
}

}  // namespace

void DebugLines::Add(const DebugLine& line) { Lines().push_back(line); }

const std::vector<DebugLine>& DebugLines::Current() {
  double now = Time::timeAsDouble();
  // With the clock stopped, a line of duration 0 stays past its frame, as its expiry equals now
  // and the test is strict.
  int64_t frame = Time::frameCount();
  // A line from a later frame than now belongs to an engine that is gone.
  std::erase_if(Lines(), [&](const DebugLine& l) { return l.frame > frame || (l.frame < frame && l.until < now); });
  return Lines();
}

void DebugLines::Clear() { Lines().clear(); }

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
  DebugLines::Add({start, end, color, depthTest, Time::timeAsDouble() + (duration > 0 ? duration : 0),
                   Time::frameCount()});
}

void Debug::DrawRay(Vector3 start, Vector3 direction, Color color, float duration, bool depthTest) {
  DrawLine(start, start + direction, color, duration, depthTest);
}

}  // namespace engine
