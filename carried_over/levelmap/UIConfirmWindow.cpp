/*
 * Ties both answer buttons to one closing handler while the window is enabled.
 */
#include "carried_over/levelmap/UIConfirmWindow.h"

#include "engine/GameObject.h"

namespace Assets::Plugins::SmartLevelsMap::Scripts {

void UIConfirmWindow::OnEnable() {
  // The button calls a copy of its handlers, so this one can still run after its removal; hence
  // the test at click time.
  engine::Ref<UIConfirmWindow> self(this);
  auto close = [self](DemoButton* sender, const EventArgs& e) {
    if (self) self->Close(sender, e);
  };
  if (YesButton) yes_ = YesButton->AddClick(close);
  if (NoButton) no_ = NoButton->AddClick(close);
}

void UIConfirmWindow::OnDisable() {
  if (YesButton) YesButton->RemoveClick(yes_);
  if (NoButton) NoButton->RemoveClick(no_);
  // No handler has token 0, so a repeated disable removes nothing.
  yes_ = no_ = 0;
}

void UIConfirmWindow::SetActive(bool active) { gameObject()->SetActive(active); }

void UIConfirmWindow::Close(DemoButton* /*sender*/, const EventArgs& /*e*/) { SetActive(false); }

}  // namespace Assets::Plugins::SmartLevelsMap::Scripts
