#pragma once
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace engine {
class MeshRenderer;
}

namespace testkit {

// A "Diffuse" (or other) material of one colour on the object's mesh renderer.
engine::MeshRenderer* Paint(engine::GameObject* object, engine::Color color, const char* shader = "Diffuse");

// A scene with known colours: a camera at (0, 1, -5) looking along +z over a
// dark blue background, a red box at (0, 1, 0) on a grey ground plane, and a
// green UI image of 100 x 100 pixels in the screen's lower left corner.
struct TestScene {
  TestScene();
  engine::Camera* camera;
  engine::GameObject* box;
  engine::Image* image;
  static constexpr engine::Color kBackground{0.1f, 0.1f, 0.3f, 1};
};

}  // namespace testkit
