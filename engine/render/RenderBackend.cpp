/*
 * Holds the one installed backend in a function-local static; installing another replaces it, and
 * Current hands out a non-owning pointer.
 */
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {

std::shared_ptr<RenderBackend>& Installed() {
  static std::shared_ptr<RenderBackend> b;
  return b;
}

}  // namespace

void RenderBackend::Install(std::shared_ptr<RenderBackend> backend) { Installed() = std::move(backend); }
RenderBackend* RenderBackend::Current() { return Installed().get(); }

}  // namespace engine
