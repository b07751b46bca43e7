#pragma once
#include <memory>

namespace engine {

class Camera;

// What draws the render model: a front end installs one. Without it
// nothing is drawn and render targets stay blank.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws what the camera sees into its target texture (or the screen).
  virtual void RenderCamera(Camera& camera) = 0;

  static void Install(std::shared_ptr<RenderBackend> backend);
  static RenderBackend* Current();  // null when none is installed
};

}  // namespace engine
