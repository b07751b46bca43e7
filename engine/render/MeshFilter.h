/*
 * Holds a shared pointer to a mesh it cannot alter, so many objects can use one built-in mesh;
 * null until one is set.
 */
#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh its object's MeshRenderer draws.
class MeshFilter : public Component {
 public:
  const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
  void setSharedMesh(std::shared_ptr<const Mesh> m) { mesh_ = std::move(m); }
  bool TakesFrameCalls() const override { return false; }

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
