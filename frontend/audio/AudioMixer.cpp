/*
 * Keeps a set of playing voices and sums them into stereo blocks. SetVoices replaces the set and
 * Mix advances it, with mutex_ guarding both maps between the two threads. A voice that runs out
 * in Mix moves to finished_, which stops SetVoices from starting it again while the engine still
 * lists it.
 */
#include "frontend/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

AudioMixer::AudioMixer(int outputRate) : rate_(outputRate > 0 ? outputRate : 48000) {}

size_t AudioMixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::SetVoices(const std::vector<engine::AudioVoice>& voices) {
  std::lock_guard lock(mutex_);
  std::map<uint64_t, Voice> next;
  std::set<uint64_t> stillFinished;
  for (const engine::AudioVoice& v : voices) {
    // Mix divides by the length when it wraps a loop, so empty clips stay out.
    if (!v.clip || v.clip->length() <= 0) continue;
    if (finished_.count(v.id)) {
      // Ids the engine no longer lists are forgotten.
      stillFinished.insert(v.id);
      continue;
    }
    auto it = voices_.find(v.id);
    double position = v.position;
    if (it != voices_.end()) {
      double drift = std::fabs(it->second.position - v.position);
      // In a 10 s loop, 9.9 here and 0.1 in the engine are 0.2 apart, not 9.8, so playback carries
      // on.
      if (v.loop) drift = std::min(drift, v.clip->length() - drift);
      if (drift < kResyncSeconds) position = it->second.position;
    }
    next[v.id] = Voice{v, position};
  }
  voices_ = std::move(next);
  finished_ = std::move(stillFinished);
}

float AudioMixer::Sample(const engine::AudioClip& clip, double seconds, int channel) {
  const int channels = std::max(1, clip.channels()), frames = clip.samples();
  const double at = seconds * clip.frequency();
  const auto i0 = static_cast<int>(std::floor(at));
  const float t = static_cast<float>(at - i0);
  // A mono clip feeds both sides.
  const int c = std::min(channel, channels - 1);
  auto read = [&](int i) {
    if (i < 0 || i >= frames) return 0.0f;
    return clip.data()[static_cast<size_t>(i * channels + c)];
  };
  // Frame 10.25 is three quarters of frame 10 and one quarter of 11.
  return read(i0) + (read(i0 + 1) - read(i0)) * t;
}

void AudioMixer::Mix(float* stereo, int frames) {
  std::fill(stereo, stereo + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const engine::AudioClip& clip = *v.source.clip;
    // Seconds of clip per output frame, so the clip's own rate matters only in Sample.
    const double length = clip.length(), step = v.source.pitch / rate_;
    bool ended = false;
    for (int f = 0; f < frames && !ended; ++f) {
      stereo[f * 2] += Sample(clip, v.position, 0) * v.source.volume;
      stereo[f * 2 + 1] += Sample(clip, v.position, 1) * v.source.volume;
      v.position += step;
      if (v.position >= length || v.position < 0) {
        if (v.source.loop)
          v.position -= std::floor(v.position / length) * length;
        else
          ended = true;
      }
    }
    if (ended) {
      finished_.insert(it->first);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace frontend
