#pragma once
#include "engine/Coroutine.h"

namespace StandardModules::Utils {

class WaitForEndOfFrameWrap {
 public:
  // Without a graphics device there is no end of frame to wait for: a null
  // wait, so the step goes on next frame.
  static engine::Yield VxWaitForEndOfFrame();
};

}  // namespace StandardModules::Utils
