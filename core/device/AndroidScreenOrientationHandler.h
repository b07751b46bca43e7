#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace standardmodules::Utils {

// Follows the phone's auto-rotate switch: automatic rotation when it is
// on, portrait when off; read again whenever the application gets focus.
class AndroidScreenOrientationHandler : public engine::Behaviour {
 public:
  static inline engine::Ref<AndroidScreenOrientationHandler> instance;
  std::function<void()> AndroidScreenOrientationChange;

  bool isAutoRotationOn() const { return isAutoRotationOn_; }
  void ToggleAutoRotation();
  // The system setting, through the device bridge; a bridge failure raises.
  static bool DeviceAutoRotationIsOn();

  void Awake() override;
  void OnApplicationFocus(bool focused) override;

 private:
  bool isAutoRotationOn_ = false;
};

}  // namespace standardmodules::Utils
