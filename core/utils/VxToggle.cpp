/*
 * Forwards a toggle's value changes to one of two events: Awake subscribes OnValueChanged to the
 * toggle, and a change then invokes onToggledOn or onToggledOff.
 */
#include "core/utils/VxToggle.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace StandardModules::UI {

void VxToggle::Awake() {
  _toggle = GetComponent<engine::Toggle>();
  if (!_toggle) {
    engine::Debug::LogError("VxToggle on " + gameObject()->name() + " has no toggle to listen to");
    return;
  }
  _toggle->onValueChanged.Add(this, &VxToggle::OnValueChanged);
}

void VxToggle::OnValueChanged(bool isOn) {
  // Tested at each change, so toggleEnabled can be switched after Awake without subscribing again.
  if (!toggleEnabled) return;
  if (isOn) {
    engine::Debug::Log("Calling ToggleOn callbacks for " + gameObject()->name());
    onToggledOn.Invoke();
  } else {
    engine::Debug::Log("Calling ToggleOff callbacks for " + gameObject()->name());
    onToggledOff.Invoke();
  }
}

}  // namespace StandardModules::UI
