/*
 * Shows and hides the world menu through its root object and passes the hiding of the settings on
 * to their own window.
 */
#include "carried_over/levelmap/WorldWindow.h"

#include "carried_over/levelmap/SettingsWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace Assets::Plugins::SmartLevelsMap::Scripts {

void WorldWindow::Start() {
  if (ButtonResume) ButtonResume->onClick.Add([] {}, this);
}

void WorldWindow::Show() {
  // The resume button is switched on before the root, so the menu appears with it.
  WorldMenu();
  if (MenuGameObject) MenuGameObject->SetActive(true);
}

void WorldWindow::WorldMenu() {
  if (ButtonResume) ButtonResume->gameObject()->SetActive(true);
}

void WorldWindow::Hide() {
  if (MenuGameObject) MenuGameObject->SetActive(false);
}

void WorldWindow::HideSettings() {
  if (Settings) Settings->Hide();
}

}  // namespace Assets::Plugins::SmartLevelsMap::Scripts
