#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector.h"

namespace engine {

// One sound being played by a source, as a mixer reads it. `volume` is what
// reaches the speaker: source volume, one-shot scale, mute and the
// listener's volume together.
struct AudioVoice {
  uint64_t id = 0;  // stable while the voice lives
  std::shared_ptr<const AudioClip> clip;
  double position = 0;  // seconds into the clip
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  float spatialBlend = 0;
  Vector3 worldPosition;
};

}  // namespace engine
