#pragma once
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"

class Shoot;
namespace engine {
class Camera;
}

// A player for tests and the demo: turns an aim point on the goal plane, a
// height and a curl into the swipe, one sample per frame, that the ball's
// own input handling turns into that kick.
class ScriptedPlayer {
 public:
  struct Kick {
    engine::Vector3 aim;       // on the goal plane (z = 0); y is the height wanted at the line
    float curlPixels = 0;      // sideways finger travel after the kick (+ bends right)
    float upPixels = -1;       // finger travel upwards; < 0: enough to reach aim.y at the goal line
    float swipePixels = -1;    // length of the kicking stroke; < 0: just over the minimum
  };

  ScriptedPlayer(const Shoot& ball, const engine::Camera& camera);

  // Every frame's input events, the press first and the release last.
  std::vector<std::vector<engine::InputEvent>> Plan(const Kick& kick) const;

  // The finger travel upwards (the stroke included) that gives a kick this
  // height at the goal line.
  float UpPixelsFor(float height, float strokePixels) const;

 private:
  const Shoot& ball_;
  const engine::Camera& camera_;
};
