/*
 * Switches its object off at start, then on again if the flag picked for the running platform is
 * true; on Android with showAndroid false it stays off.
 */
#include "core/ShowOnlyTargetPlatform.h"

#include "engine/Application.h"
#include "engine/GameObject.h"

void ShowOnlyTargetPlatform::Start() {
  gameObject()->SetActive(false);
  bool show = showStandalone;  // desktop builds and editors
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android: show = showAndroid; break;
    case engine::RuntimePlatform::IPhonePlayer: show = showIOS; break;
    default: break;
  }
  if (show) gameObject()->SetActive(true);
}
