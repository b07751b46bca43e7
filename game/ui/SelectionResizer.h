#pragma once
#include "engine/GameObject.h"
#include "engine/ui/ScrollSnap.h"

// A carousel whose centred element is shown at twice its size.
class SelectionResizer final : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollSnap> snap;
  float itemWidth = 250, itemHeight = 700;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnPageChanged(int current, int previous);
};
