#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws its object's MeshFilter mesh with the object's transform.
class MeshRenderer : public Renderer {
 public:
  // The mesh's box, turned and scaled with the object; a point at its
  // position when there is no mesh.
  Bounds bounds() const override;
  bool TakesFrameCalls() const override { return false; }
};

}  // namespace engine
