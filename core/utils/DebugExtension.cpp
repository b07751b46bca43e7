/*
 * Draws debug shapes as chains of line segments and filters log messages by topic. SetLogLevel
 * edits the shared mask logLevel and IsLogging tests it. LogLevel follows that mask in the editor,
 * but showLogInDevice alone elsewhere.
 */
#include "core/utils/DebugExtension.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/render/DebugLines.h"
#include "engine/math/Quaternion.h"

void DebugExtension::DrawCircle(engine::Vector3 position, float radius, engine::Color color, int numSectors) {
  if (numSectors <= 0) return;
  // This is the point at angle 0, so the loop starts at 1, and its last step, a full turn, closes
  // the circle. Four sectors give steps of a quarter turn.
  engine::Vector3 from = position + engine::Vector3{radius, 0, 0};
  for (int i = 1; i <= numSectors; ++i) {
    float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(numSectors);
    engine::Vector3 to{position.x + std::cos(angle) * radius, position.y, position.z + std::sin(angle) * radius};
    engine::Debug::DrawLine(from, to, color);
    from = to;
  }
}

void DebugExtension::DrawArc(engine::Vector3 position, engine::Vector3 direction, float radiusHalf, float length,
                             engine::Color color, float duration) {
  constexpr int kSegments = 10;
  // Normalizing drops the direction's own size, so length alone sets the radius.
  const engine::Vector3 radiusVector = direction.normalized() * length;
  auto pointAt = [&](float degrees) {
    return position + engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()) * radiusVector;
  };
  // radiusHalf is an angle in degrees: 45 gives steps of 9, with points at -45, -36 and so on up
  // to 45.
  const float step = 2.0f * radiusHalf / kSegments;
  const engine::Vector3 first = pointAt(-radiusHalf);
  engine::Vector3 from = first;
  for (int i = 1; i <= kSegments; ++i) {
    engine::Vector3 to = pointAt(-radiusHalf + step * static_cast<float>(i));
    engine::Debug::DrawLine(from, to, color, duration);
    from = to;
  }
  // After the loop, from holds the arc's last point, so these two lines are the edges.
  engine::Debug::DrawLine(position, first, color, duration);
  engine::Debug::DrawLine(position, from, color, duration);
}

void DebugExtension::SetLogLevel(LogType type, bool isOn) {
  if (isOn) {
    logLevel |= type;
  } else {
    // Clears only the given bits: taking Gameplay (2) out of All (65535) leaves 65533.
    logLevel &= ~type;
  }
}

// One shared bit is enough, so a combination passes when one of its topics is on, and None never
// passes.
bool DebugExtension::IsLogging(LogType level) { return (level & logLevel) != 0; }

void DebugExtension::LogLevel(const std::string& message, LogType level) {
  bool show = engine::Application::isEditor() ? IsLogging(level) : showLogInDevice;
  if (show) engine::Debug::Log("[" + NameOf(level) + "] " + message);
}

std::string DebugExtension::NameOf(LogType level) {
  static constexpr std::array<std::pair<LogType, const char*>, 8> kNames{{{None, "None"},
                                                                          {System, "System"},
                                                                          {Gameplay, "Gameplay"},
                                                                          {Animation, "Animation"},
                                                                          {AI, "AI"},
                                                                          {GUI, "GUI"},
                                                                          {Player, "Player"},
                                                                          {All, "All"}}};
  // Exact values are tried first, which is how None and All get their names.
  for (auto [value, name] : kNames)
    if (value == level) return name;
  std::string joined;
  int32_t rest = level;
  for (auto [value, name] : kNames) {
    // None has no bits and All overlaps every topic, so neither can be part of a joined name.
    if (value == None || value == All || (rest & value) == 0) continue;
    joined += (joined.empty() ? "" : ", ") + std::string(name);
    rest &= ~value;
  }
  // Bits without a name turn the whole value into a number: 3 gives "System, Gameplay", but 65
  // gives "65".
  return rest == 0 ? joined : std::to_string(static_cast<int32_t>(level));
}
