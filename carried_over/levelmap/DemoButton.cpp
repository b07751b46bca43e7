/*
 * Keeps click handlers under tokens and calls them in the order they were added.
 */
#include "carried_over/levelmap/DemoButton.h"

#include <algorithm>

namespace Assets::Plugins::SmartLevelsMap::Scripts {

DemoButton::Token DemoButton::AddClick(ClickHandler handler) {
  std::lock_guard hold(lock_);
  // The counter is raised first, so tokens start at 1 and 0 can stand for no handler.
  handlers_.emplace_back(++next_, std::move(handler));
  return next_;
}

void DemoButton::RemoveClick(Token token) {
  std::lock_guard hold(lock_);
  std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

size_t DemoButton::ClickHandlerCount() const {
  std::lock_guard hold(lock_);
  return handlers_.size();
}

void DemoButton::OnPointerClick(engine::PointerEventData& /*e*/) { RaiseClick(); }

void DemoButton::RaiseClick() {
  // Handlers run from a copy with the lock released, so one may add or remove handlers without
  // deadlock.
  std::vector<std::pair<Token, ClickHandler>> present;
  {
    std::lock_guard hold(lock_);
    present = handlers_;
  }
  for (auto& [token, handler] : present) handler(this, EventArgs{});
}

}  // namespace Assets::Plugins::SmartLevelsMap::Scripts
