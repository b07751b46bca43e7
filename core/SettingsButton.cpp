/*
 * Connects panel buttons to the global time scale, the panel object and the browser.
 */
#include "core/SettingsButton.h"

#include "core/BuildSettings.h"
#include "engine/Application.h"
#include "engine/Time.h"

// A zero scale also holds back delayed MainThreadDispatcher actions, which count scaled time.
void SettingsButton::Pause() { engine::Time::setTimeScale(0); }

// Sets 1 whatever scale applied before Pause.
void SettingsButton::UnPause() { engine::Time::setTimeScale(1); }

void SettingsButton::ChangeState() {
  if (engine::GameObject* panel = holder.get()) panel->SetActive(!panel->activeSelf());
}

void SettingsButton::PrivacyPolicy() {
  engine::Application::OpenURL(StandardModule::BuildSettings::Get("privacyPolicyUrl"));
}
