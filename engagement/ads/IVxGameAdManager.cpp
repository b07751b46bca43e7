/*
 * Remembers the newest registered ad manager beside a weak hold on its object's life record, and
 * hands the pointer out just while that object still exists.
 */
#include "engagement/ads/IVxGameAdManager.h"

#include <memory>

namespace StandardModule {
namespace {

struct LiveManager {
  std::weak_ptr<engine::detail::Life> life;
  IVxGameAdManager* manager = nullptr;
};

LiveManager& Current() {
  static LiveManager current;
  return current;
}

}  // namespace

IVxGameAdManager* IVxGameAdManager::Live() {
  auto life = Current().life.lock();
  return life && life->object ? Current().manager : nullptr;
}

void IVxGameAdManager::RegisterLive(const engine::Object* self) { Current() = {self->life(), this}; }

}  // namespace StandardModule
