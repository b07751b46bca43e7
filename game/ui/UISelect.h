#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/ScrollSnap.h"

// A character carousel: the centred element grows and its name is the selection.
class UISelect final : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollSnap> snap;
  std::string curSelectCharName;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnPageChanged(int current, int previous);
};
