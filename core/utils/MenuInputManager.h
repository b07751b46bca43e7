#pragma once
#include "engine/Component.h"

namespace StandardModules {

// Back key and quit actions for menu scenes; the actions are bound by name.
class MenuInputManager : public engine::Behaviour {
 public:
  MenuInputManager();

  // True in the frame in which the back key went down.
  static bool BackPress();
  void QuitGame();
  void QuitGamePopup();
};

}  // namespace StandardModules
