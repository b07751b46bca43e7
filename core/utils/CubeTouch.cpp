/*
 * Update passes through a chain of early returns, from button press to camera to ray hit, and
 * copies the object only at the end.
 */
#include "core/utils/CubeTouch.h"

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace Assets::Scripts {

void CubeTouch::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit)) return;
  // Game objects are compared, so a hit on a child object's collider does not count.
  if (!hit.collider || hit.collider->gameObject() != gameObject()) return;
  engine::Instantiate(gameObject(), transform()->position(), transform()->rotation());
}

}  // namespace Assets::Scripts
