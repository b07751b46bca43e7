#include "game/scene/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/shooting/Shoot.h"

using engine::InputEvent;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr int kApproachSamples = 3;  // moves up to the kicking sample
constexpr int kUpSamples = 4;        // moves right after the kick that lift it
constexpr int kAfterSamples = 12;    // moves after the kick in all (the curl spreads over them)
constexpr float kSampleSeconds = 1.0f / 60;

std::vector<InputEvent> Move(Vector2 p) { return {{InputEvent::Kind::PointerMove, 0, p}}; }
}  // namespace

ScriptedPlayer::ScriptedPlayer(const Shoot& ball, const engine::Camera& camera) : ball_(ball), camera_(camera) {}

float ScriptedPlayer::UpPixelsFor(float height, float strokePixels) const {
  Vector3 b = ball_.transform()->position();
  float t = std::sqrt(b.x * b.x + b.z * b.z) / std::max(ball_._zVelocity, 1.0f);  // to the goal line
  float g = -engine::Physics::gravity().y;
  // The stroke lifts at the kick; each later lift acts for less of the flight.
  float v0 = strokePixels * ball_.factorUp;
  float meanDelay = kSampleSeconds * (kUpSamples + 1) / 2;
  float lift = (height - b.y - v0 * t + 0.5f * g * t * t) / std::max(t - meanDelay, 0.05f);
  return strokePixels + lift / ball_.factorUp;
}

std::vector<std::vector<InputEvent>> ScriptedPlayer::Plan(const Kick& kick) const {
  std::vector<std::vector<InputEvent>> frames;
  Vector3 screen = camera_.WorldToScreenPoint(kick.aim);
  Vector2 at{screen.x, screen.y};
  float stroke = kick.swipePixels >= 0 ? kick.swipePixels : ball_.minDistance * 1.1f;
  Vector2 press = at - Vector2{0, stroke};
  frames.push_back({{InputEvent::Kind::PointerDown, 0, press}});
  // The last approach sample reaches the minimum length, on the aim point.
  for (int i = 1; i <= kApproachSamples; ++i)
    frames.push_back(Move(Vector2::Lerp(press, at, static_cast<float>(i) / kApproachSamples)));
  float up = (kick.upPixels >= 0 ? kick.upPixels : UpPixelsFor(kick.aim.y, stroke)) - stroke;
  // Moving down lowers the kick by the smaller down factor.
  if (up < 0) up *= ball_.factorUp / ball_.factorDown;
  Vector2 p = at;
  for (int i = 1; i <= kAfterSamples; ++i) {
    p += Vector2{kick.curlPixels / kAfterSamples, i <= kUpSamples ? up / kUpSamples : 0.0f};
    frames.push_back(Move(p));
  }
  frames.push_back({{InputEvent::Kind::PointerUp, 0, p}});
  return frames;
}
