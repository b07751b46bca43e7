#include "engine/ui/UiFrame.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"

namespace engine {

void UiFrame::Install() {
  // The hooks hold a token; when the engine goes, its events drop them and
  // the token expires, so the next engine gets hooked anew.
  static std::weak_ptr<int> installed;
  if (!installed.expired()) return;
  auto token = std::make_shared<int>(0);
  installed = token;
  EventSystem::Reset();
  Engine& e = Engine::Instance();
  e.beforeUpdate.Add([token] { EventSystem::Process(); });
  e.afterLateUpdate.Add([token] { GUI::RunPass(); });
}

}  // namespace engine
