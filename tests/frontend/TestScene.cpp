/*
 * Builds a small scene of fixed colours and positions that tests can check pictures against. Paint
 * creates a new material on each call, so recolouring one object leaves the others as they are.
 * TestScene keeps plain pointers and frees nothing itself.
 */
#include "TestScene.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/ui/Canvas.h"

namespace testkit {

engine::MeshRenderer* Paint(engine::GameObject* object, engine::Color color, const char* shader) {
  auto* renderer = object->GetComponent<engine::MeshRenderer>();
  // Throwing here means the returned pointer is never null, so callers may use it unchecked.
  if (!renderer) throw std::logic_error(object->name() + " has no mesh renderer");
  auto material = std::make_shared<engine::Material>(shader);
  material->setColor(color);
  renderer->setSharedMaterial(material);
  return renderer;
}

TestScene::TestScene() {
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->transform()->setPosition({0, 1, -5});
  camera = cameraObject->AddComponent<engine::Camera>();
  camera->setClearFlags(engine::CameraClearFlags::SolidColor);
  camera->setBackgroundColor(kBackground);

  engine::GameObject* ground = engine::CreatePrimitive(engine::PrimitiveType::Plane, "Ground");
  Paint(ground, {0.5f, 0.5f, 0.5f, 1});
  box = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Box");
  box->transform()->setPosition({0, 1, 0});
  Paint(box, {1, 0, 0, 1});

  auto* canvas = engine::Canvas::Create("Canvas");
  auto* rt = engine::RectTransform::Create("Image", canvas->transform());
  // With both anchors on one point the size delta is the whole size, not an addition to the
  // parent's. Anchors, pivot and position at zero then make the image span (0, 0) to (100, 100).
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({0, 0});
  rt->setPivot({0, 0});
  rt->setAnchoredPosition({0, 0});
  rt->setSizeDelta({100, 100});
  image = rt->gameObject()->AddComponent<engine::Image>();
  image->setColor({0, 1, 0, 1});
}

}  // namespace testkit
