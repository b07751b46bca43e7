#pragma once
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "frontend/gl/GpuMesh.h"

namespace frontend {

// GL copies of the engine's meshes, made on first use and dropped once the
// mesh itself is gone. A mesh whose vertex or index count changed is sent again.
class MeshCache {
 public:
  const GpuMesh* Get(const std::shared_ptr<const engine::Mesh>& mesh);
  void DropUnused();

 private:
  struct Entry {
    std::weak_ptr<const engine::Mesh> source;
    std::unique_ptr<GpuMesh> gpu;
    size_t vertices = 0, indices = 0;
  };
  std::unordered_map<const engine::Mesh*, Entry> entries_;
};

}  // namespace frontend
