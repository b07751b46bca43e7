#pragma once
#include "engine/GameObject.h"
#include "engine/ui/ScrollSnap.h"

// A carousel element: a click jumps back to the first element, or from it to
// another random one of the first six.
class UICharItem final : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollSnap> snap;
  int index = 0;

  void OnItemClick();
};
