#pragma once
#include <cstdint>

namespace engine {

// Frame time as scripts see it. Written by the frame loop only.
struct TimeState {
  float deltaTime = 0;           // scaled, clamped to maximumDeltaTime
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;               // scaled time since start (fixed time inside a fixed step)
  double unscaledTime = 0;
  double fixedTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.3333333f;
  int64_t frameCount = 0;
  bool inFixedStep = false;
  double startMonotonic = 0;
};

namespace Time {
TimeState& State();
inline float deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
inline float unscaledDeltaTime() { return State().unscaledDeltaTime; }
inline float fixedDeltaTime() { return State().fixedDeltaTime; }
inline void setFixedDeltaTime(float v) { State().fixedDeltaTime = v > 0.0001f ? v : 0.0001f; }
inline float timeScale() { return State().timeScale; }
inline void setTimeScale(float v) { State().timeScale = v < 0 ? 0 : v; }
inline float time() { return static_cast<float>(State().inFixedStep ? State().fixedTime : State().time); }
inline double timeAsDouble() { return State().inFixedStep ? State().fixedTime : State().time; }
inline float unscaledTime() { return static_cast<float>(State().unscaledTime); }
inline int64_t frameCount() { return State().frameCount; }
inline float maximumDeltaTime() { return State().maximumDeltaTime; }
inline void setMaximumDeltaTime(float v) { State().maximumDeltaTime = v; }
// Real seconds since the engine started, from the installed clock.
float realtimeSinceStartup();
double realtimeSinceStartupAsDouble();
}  // namespace Time

}  // namespace engine
