/*
 * Finds the world-space box of the sibling MeshFilter's mesh; it is worked out from all vertices
 * on each call, not cached.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  Transform* t = transform();
  if (!t) return {};
  MeshFilter* f = GetComponent<MeshFilter>();
  if (!f || !f->sharedMesh()) return Bounds(t->position(), Vector3::zero());
  return f->sharedMesh()->bounds().Mapped([t](Vector3 p) { return t->TransformPoint(p); });
}

}  // namespace engine
