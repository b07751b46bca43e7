#pragma once
#include "engine/Component.h"

namespace StandardModule {

// Starts the hang watchdog on its first frame, gives it the main loop's
// heartbeat every frame, and sends each hang it found to the crash reporter
// with the hang report's breadcrumbs.
class PreemptANRs : public engine::Behaviour {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // For a debug button: a simulated hang on the main thread.
  void OnTestButtonClicked();
};

}  // namespace StandardModule
