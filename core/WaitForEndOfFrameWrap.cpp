/*
 * Chooses the wait anew at each call: the next frame in batch mode, otherwise the end of the
 * frame.
 */
#include "core/WaitForEndOfFrameWrap.h"

#include "engine/Application.h"

namespace StandardModules::Utils {

engine::Yield WaitForEndOfFrameWrap::VxWaitForEndOfFrame() {
  return engine::Application::isBatchMode() ? engine::NextFrame() : engine::WaitForEndOfFrame();
}

}  // namespace StandardModules::Utils
