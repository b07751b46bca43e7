/*
 * Wires the window's buttons at start and shows or hides the window by switching its game object.
 */
#include "carried_over/levelmap/SettingsWindow.h"

#include "core/BuildSettings.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace Assets::Plugins::SmartLevelsMap::Scripts {

std::string SettingsWindow::PrivacyPolicyUrl() { return StandardModule::BuildSettings::Get("levelMapPrivacyUrl"); }

void SettingsWindow::Start() {
  if (ButtonResume) ButtonResume->onClick.Add([] {}, this);
  if (ButtonClose) ButtonClose->onClick.Add([] {}, this);
  // The address is looked up at each click, not when the window starts.
  if (ButtonPrivacy) ButtonPrivacy->onClick.Add([] { engine::Application::OpenURL(PrivacyPolicyUrl()); }, this);
}

void SettingsWindow::Update() {
  returnTimeout += engine::Time::deltaTime();
  // The timer starts at 1000, so a first Escape counts at once; after a reset, more than 0.2
  // seconds must add up before the next.
  if (engine::Input::GetKey(engine::KeyCode::Escape) && returnTimeout > 0.2f) returnTimeout = 0;
}

void SettingsWindow::Show() { gameObject()->SetActive(true); }

void SettingsWindow::Hide() { gameObject()->SetActive(false); }

}  // namespace Assets::Plugins::SmartLevelsMap::Scripts
