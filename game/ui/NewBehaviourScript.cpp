/*
 * Links this object's button to the controller's replay: Start adds the click handler and
 * OnDestroy removes the same pair, so the button keeps no call to a destroyed object.
 */
#include "game/ui/NewBehaviourScript.h"

#include "engine/ui/Button.h"
#include "game/MatchServices.h"
#include "game/ui/UIController.h"

void NewBehaviourScript::Start() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &NewBehaviourScript::OnClick);
}

void NewBehaviourScript::OnDestroy() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Remove(this, &NewBehaviourScript::OnClick);
}

void NewBehaviourScript::OnClick() {
  if (MatchServices::Get().Environment == "dev") return;
  if (UIController::Instance) UIController::Instance->StartReplay();
}
