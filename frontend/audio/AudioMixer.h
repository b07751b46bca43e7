#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace frontend {

// Mixes the engine's playing voices to interleaved stereo floats. The main
// thread hands over each frame's voices; the audio thread mixes on, keeping
// its own read position per voice so playback does not stutter at frame
// boundaries, and jumps when the engine's position moved away (a seek).
class AudioMixer {
 public:
  static constexpr double kResyncSeconds = 0.25;

  explicit AudioMixer(int outputRate);
  void SetVoices(const std::vector<engine::AudioVoice>& voices);
  void Mix(float* stereo, int frames);
  size_t activeVoices() const;

 private:
  struct Voice {
    engine::AudioVoice source;
    double position = 0;  // seconds
  };
  static float Sample(const engine::AudioClip& clip, double seconds, int channel);

  int rate_;
  mutable std::mutex mutex_;
  std::map<uint64_t, Voice> voices_;
  std::set<uint64_t> finished_;  // ran out here before the engine noticed
};

}  // namespace frontend
