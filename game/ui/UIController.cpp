#include "game/ui/UIController.h"

engine::Ref<UIController> UIController::Instance;

void UIController::Awake() { Instance = this; }

void UIController::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}
