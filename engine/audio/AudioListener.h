#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

// Where sound is heard from, and the global switches every source obeys.
class AudioListener : public Component {
 public:
  static float volume();
  static void setVolume(float v);  // clamped to 0..1
  static bool pause();
  static void setPause(bool paused);  // holds every voice where it is

  // What a front end mixes this frame: the voices of enabled sources.
  static std::vector<AudioVoice> PlayingVoices();
};

}  // namespace engine
