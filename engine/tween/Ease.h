#pragma once

namespace engine {

// Easing curves by their usual names; the numbering is stored in scene data
// (6 is in-out cubic).
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased progress for t in 0..1 (t is clamped); 0 maps to 0 and 1 to 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
