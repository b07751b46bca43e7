/*
 * Keeps the volume and pause shared by all sources and gathers the voices of the enabled ones,
 * with the volume already applied by each source.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
struct Globals {
  float volume = 1;
  bool pause = false;
};
Globals& G() {
  static Globals g;
  return g;
}
}  // namespace

float AudioListener::volume() { return G().volume; }
void AudioListener::setVolume(float v) { G().volume = Mathf::Clamp01(v); }
bool AudioListener::pause() { return G().pause; }
void AudioListener::setPause(bool paused) { G().pause = paused; }

std::vector<AudioVoice> AudioListener::PlayingVoices() {
  std::vector<AudioVoice> out;
  // AudioSource::Advance tests the same flag, so positions hold while the list is empty.
  if (G().pause) return out;
  for (AudioSource* s : AudioSource::EnabledSources()) {
    auto v = s->Voices();
    out.insert(out.end(), v.begin(), v.end());
  }
  return out;
}

}  // namespace engine
