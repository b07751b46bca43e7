#pragma once
#include "engine/Component.h"

namespace engine {

// Sizes its own rectangle to what its content asks for (a scroll view's
// content holding a layout group).
class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayout();
};

}  // namespace engine
