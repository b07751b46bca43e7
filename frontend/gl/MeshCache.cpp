/*
 * Keeps one GL copy per engine mesh, keyed by the mesh's address and uploaded again when the owner
 * or either count differs.
 */
#include "frontend/gl/MeshCache.h"

namespace frontend {

const GpuMesh* MeshCache::Get(const std::shared_ptr<const engine::Mesh>& mesh) {
  if (!mesh) return nullptr;
  const engine::Mesh& m = *mesh;
  if (m.vertices.empty() || m.triangles.size() < 3) return nullptr;
  // Adds an empty entry for a mesh not met before; its null gpu then forces the first upload.
  Entry& e = entries_[&m];
  // The same address may now hold a different mesh.
  bool stale = e.source.owner_before(mesh) || mesh.owner_before(e.source) || e.vertices != m.vertices.size() ||
               e.indices != m.triangles.size();
  if (!e.gpu || stale) {
    if (!e.gpu) e.gpu = std::make_unique<GpuMesh>();
    e.gpu->Upload(m.vertices, m.normals, m.uv, m.triangles);
    e.source = mesh;
    e.vertices = m.vertices.size();
    e.indices = m.triangles.size();
  }
  return e.gpu.get();
}

void MeshCache::DropUnused() {
  std::erase_if(entries_, [](const auto& kv) { return kv.second.source.expired(); });
}

}  // namespace frontend
