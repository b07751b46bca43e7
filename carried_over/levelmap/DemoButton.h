#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Assets::Plugins::SmartLevelsMap::Scripts {

struct EventArgs {};

// A tappable object of the level map: a tap raises Click. Handlers may be
// added and removed from any thread; a raise calls those present when it began.
class DemoButton : public engine::Behaviour, public engine::PointerClickHandler {
 public:
  using ClickHandler = std::function<void(DemoButton* sender, const EventArgs& e)>;
  using Token = uint64_t;

  DemoButton() = default;
  // A copy starts with no handlers, as a new object has none.
  DemoButton(const DemoButton& other) : engine::Behaviour(other) {}

  Token AddClick(ClickHandler handler);
  void RemoveClick(Token token);
  size_t ClickHandlerCount() const;

  void OnPointerClick(engine::PointerEventData& e) override;
  void RaiseClick();

 private:
  mutable std::mutex lock_;
  std::vector<std::pair<Token, ClickHandler>> handlers_;
  Token next_ = 0;
};

}  // namespace Assets::Plugins::SmartLevelsMap::Scripts
