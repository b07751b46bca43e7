#include "frontend/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "frontend/StderrCapture.h"

namespace frontend {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
  // Without a device the sound libraries print lines of their own; they
  // become part of `error` instead of reaching the terminal.
  StderrCapture capture;
  auto out = OpenDevice(error);
  std::string said = capture.Finish();
  if (!out && !said.empty()) error += "; the sound system said:\n" + said;
  return out;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::OpenDevice(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = out.get();
  out->mixer_ = std::make_unique<AudioMixer>(want.freq);
  // SDL converts from our format; only the rate may differ, and the mixer follows it.
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!out->device_) {
    error = std::string("no audio device: ") + SDL_GetError();
    return nullptr;  // the destructor releases the audio system
  }
  if (have.freq != want.freq) {
    SDL_LockAudioDevice(out->device_);
    out->mixer_ = std::make_unique<AudioMixer>(have.freq);
    SDL_UnlockAudioDevice(out->device_);
  }
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  out->mixer_->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace frontend
