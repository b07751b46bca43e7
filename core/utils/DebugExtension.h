#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

// Debug drawing helpers and a log filter by topic.
class DebugExtension {
 public:
  // Topics, combined as flags.
  enum LogType : int32_t {
    None = 0,
    System = 1,
    Gameplay = 2,
    Animation = 4,
    AI = 8,
    GUI = 16,
    Player = 32,
    All = 65535,
  };

  // On a device nothing is logged unless this is set.
  static inline bool showLogInDevice = false;
  static inline int32_t logLevel = All;

  // A circle in the horizontal plane about `position`, for this frame.
  static void DrawCircle(engine::Vector3 position, float radius, engine::Color color, int numSectors);
  // An arc of radius `length` spanning ±radiusHalf degrees about `direction`
  // around the vertical axis, with its two edges from `position`.
  static void DrawArc(engine::Vector3 position, engine::Vector3 direction, float radiusHalf, float length,
                      engine::Color color, float duration);

  static void SetLogLevel(LogType type, bool isOn);
  static bool IsLogging(LogType level);
  static void LogLevel(const std::string& message, LogType level);

  // "Gameplay", or the names of the flags joined by ", ".
  static std::string NameOf(LogType level);
};
