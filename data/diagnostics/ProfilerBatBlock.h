#pragma once
#include "data/diagnostics/BatteryDrain.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace StandardModule {

// A debug-panel block: the battery level and its drain over the last 15,
// 30, 60 and 90 minutes, sampled every 10 seconds of run time. On a device
// whose battery is unknown it hides itself and does nothing.
class ProfilerBatBlock : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> batContainer;
  engine::Ref<engine::Text> batLevel, usage15, usage30, usage60, usage90;
  float lastUpdate = 0;  // run time of the last sample

  void Awake() override;
  void Update() override;

 private:
  BatterySamples updateQueue_{540};
};

}  // namespace StandardModule
