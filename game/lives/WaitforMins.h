#pragma once
#include <cstdint>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"

// The old wait-for-a-life screen: a five-minute clock measured from the date
// stored under "sysString", after which the scene with build index 1 loads;
// a rewarded video gives 5 lives and loads build index 2.
class WaitforMins final : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> Mins, Secs, InfoText;
  int32_t mins = 0, secs = 0;
  engine::DateTime currentDate;
  engine::Ref<engine::Button> rebtn;
  bool watched = false;

  // A date as a 64-bit binary value keeps it: ticks, and the kind in the top bits.
  static engine::DateTime FromBinary(int64_t data);

  void rewardedButton();
  void HandleAdOpened() {}

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ReadyButton();
};
