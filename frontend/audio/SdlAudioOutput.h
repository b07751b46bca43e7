#pragma once
#include <memory>
#include <string>

#include "frontend/audio/AudioMixer.h"

namespace frontend {

// The default sound device, fed by a mixer from SDL's audio thread.
class SdlAudioOutput {
 public:
  // Nothing when there is no sound device; `error` says why, with any lines
  // the sound system printed meanwhile (they never reach standard error).
  static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  AudioMixer& mixer() { return *mixer_; }

 private:
  SdlAudioOutput() = default;
  static std::unique_ptr<SdlAudioOutput> OpenDevice(std::string& error);
  static void Callback(void* self, unsigned char* stream, int bytes);
  unsigned device_ = 0;
  std::unique_ptr<AudioMixer> mixer_;
};

}  // namespace frontend
