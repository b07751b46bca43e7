/*
 * Keeps a single handler in instance and copies the system's rotation setting into the
 * application's orientation, on waking and again on each gain of focus.
 */
#include "core/device/AndroidScreenOrientationHandler.h"

#include "engine/Application.h"
#include "platform/DeviceBridge.h"

namespace standardmodules::Utils {

void AndroidScreenOrientationHandler::Awake() {
  if (instance && instance.get() != this) {
    // A second handler removes itself and returns before it touches the orientation or the shared
    // instance.
    engine::Object::Destroy(this);
    return;
  }
  instance = this;
  ToggleAutoRotation();
}

void AndroidScreenOrientationHandler::OnApplicationFocus(bool focused) {
  if (focused) ToggleAutoRotation();
}

void AndroidScreenOrientationHandler::ToggleAutoRotation() {
  isAutoRotationOn_ = DeviceAutoRotationIsOn();
  engine::Application::Facts().orientation =
      isAutoRotationOn_ ? engine::ScreenOrientation::AutoRotation : engine::ScreenOrientation::Portrait;
  // Called last so that listeners see the new flag and orientation. It fires on every reading,
  // even when the setting is unchanged.
  if (AndroidScreenOrientationChange) AndroidScreenOrientationChange();
}

bool AndroidScreenOrientationHandler::DeviceAutoRotationIsOn() {
  return platform::DeviceBridge::GetSystemSettingInt("accelerometer_rotation") == 1;
}

}  // namespace standardmodules::Utils
