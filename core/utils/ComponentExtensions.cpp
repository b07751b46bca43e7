/*
 * Projects a pointer position onto the plane of a canvas. The position is clamped to the canvas
 * corners, turned into a ray by PressRay and intersected with the plane through the rectangle's
 * position. The overload without inPlane calls the other one, logs a miss and flattens z.
 */
#include "core/utils/ComponentExtensions.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/ArgumentException.h"
#include "engine/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"

namespace Corvane::Game::Extensions {
namespace {

// Throws instead of returning null, so callers use the result unchecked. WorldPosition calls it
// before PressRay, which dereferences the canvas without a test.
engine::RectTransform* RectOf(engine::Canvas* canvas) {
  if (!canvas) throw ArgumentNullException("canvas", "Value cannot be null.");
  engine::RectTransform* rect = canvas->rectTransform();
  if (!rect) throw ArgumentException("The canvas has no rectangle transform.", "canvas");
  return rect;
}

// An overlay canvas is pressed without a camera; the others through the
// camera that shows them.
engine::Ray PressRay(engine::Canvas* canvas, engine::Vector2 screen) {
  engine::Camera* camera =
      canvas->rootCanvas()->renderMode() == engine::RenderMode::ScreenSpaceOverlay ? nullptr : engine::Camera::main();
  // A missing main camera falls through to the same straight ray as an overlay canvas.
  if (camera) return camera->ScreenPointToRay({screen.x, screen.y, 0});
  return {{screen.x, screen.y, -100}, engine::Vector3::forward()};
}

std::string PositionText(engine::Vector2 p) {
  char out[64];
  std::snprintf(out, sizeof out, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return out;
}

}  // namespace

engine::Vector3 ComponentExtensions::Clamped(engine::Canvas* canvas, engine::Vector3 point) {
  // Corners 0 and 2 are opposite ones, used as the minimum and the maximum.
  auto corners = RectOf(canvas)->GetWorldCorners();
  return {engine::Mathf::Clamp(point.x, corners[0].x, corners[2].x),
          engine::Mathf::Clamp(point.y, corners[0].y, corners[2].y), 0};
}

engine::Vector3 ComponentExtensions::WorldPosition(const engine::PointerEventData& eventData, engine::Canvas* canvas,
                                                   bool& inPlane) {
  engine::RectTransform* rect = RectOf(canvas);
  engine::Vector3 clamped = Clamped(canvas, {eventData.position.x, eventData.position.y, 0});
  engine::Ray ray = PressRay(canvas, {clamped.x, clamped.y});
  const engine::Vector3 normal = rect->rotation() * engine::Vector3::back();
  const float facing = engine::Vector3::Dot(ray.direction, normal);
  inPlane = false;
  // A ray almost parallel to the plane would make the division below blow up, so it counts as a
  // miss.
  if (std::fabs(facing) < 1e-6f) return {};
  // For an unrotated overlay canvas at z 0, the ray from z -100 has facing -1 and the dot product
  // is -100, which gives distance 100.
  const float distance = engine::Vector3::Dot(rect->position() - ray.origin, normal) / facing;
  // A plane at or behind the ray's origin is a miss too.
  if (distance <= 0) return {};
  inPlane = true;
  return ray.GetPoint(distance);
}

engine::Vector3 ComponentExtensions::WorldPosition(const engine::PointerEventData& eventData, engine::Canvas* canvas) {
  bool inPlane = false;
  engine::Vector3 point = WorldPosition(eventData, canvas, inPlane);
  if (!inPlane) engine::Debug::LogWarning(PositionText(eventData.position) + " is not within the plane of the canvas!");
  point.z = 0;
  return point;
}

}  // namespace Corvane::Game::Extensions
