/*
 * Keeps a list of playing voices for each source and moves them along in unscaled time. At most
 * one is the main voice, which Play starts from clip_; the others are one-shots that carry their
 * own clip and may overlap. Update calls Advance, which drops voices that have run off either end,
 * and AudioListener collects the rest through Voices. OnEnable and OnDisable maintain the registry
 * that EnabledSources reads.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioListener.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
std::vector<Ref<AudioSource>>& Registry() {
  static std::vector<Ref<AudioSource>> sources;
  return sources;
}
uint64_t NextVoiceId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

// playing_ and paused_ are left out, so a copy doesn't take over voices or their ids.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      spatialBlend_(other.spatialBlend_) {}

std::vector<AudioSource*> AudioSource::EnabledSources() {
  auto& r = Registry();
  std::erase_if(r, [](const Ref<AudioSource>& s) { return !s; });
  std::vector<AudioSource*> out;
  for (auto& s : r) out.push_back(s.get());
  return out;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // Only the main voice depends on clip_; one-shots play on.
  std::erase_if(playing_, [](const Playing& p) { return !p.oneShot; });
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) { volume_ = Mathf::Clamp01(v); }
void AudioSource::setPitch(float p) { pitch_ = Mathf::Clamp(p, -3.0f, 3.0f); }
void AudioSource::setSpatialBlend(float b) { spatialBlend_ = Mathf::Clamp01(b); }

AudioSource::Playing* AudioSource::Main() {
  for (auto& p : playing_)
    if (!p.oneShot) return &p;
  return nullptr;
}
const AudioSource::Playing* AudioSource::Main() const { return const_cast<AudioSource*>(this)->Main(); }

void AudioSource::Play() {
  paused_ = false;
  std::erase_if(playing_, [](const Playing& p) { return !p.oneShot; });
  if (!clip_ || clip_->samples() == 0) return;
  // At negative pitch the position counts down, so playback begins at the end of the clip.
  double start = pitch_ < 0 ? clip_->length() : 0;
  playing_.push_back({NextVoiceId(), clip_, start, 1, false});
}

void AudioSource::Stop() {
  playing_.clear();
  paused_ = false;
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || clip->samples() == 0) return;
  // paused_ is left alone: a one-shot added during a pause waits for UnPause or Play.
  playing_.push_back({NextVoiceId(), std::move(clip), 0, std::max(volumeScale, 0.0f), true});
}

bool AudioSource::isPlaying() const { return !paused_ && !playing_.empty(); }

float AudioSource::time() const {
  const Playing* m = Main();
  return m ? static_cast<float>(m->position) : 0;
}

void AudioSource::setTime(float seconds) {
  if (!clip_) return;
  double t = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->length()));
  if (Playing* m = Main()) m->position = t;
}

AudioVoice AudioSource::VoiceOf(const Playing& p) const {
  AudioVoice v;
  v.id = p.id;
  v.clip = p.clip;
  v.position = p.position;
  v.volume = mute ? 0 : volume_ * p.volumeScale * AudioListener::volume();
  // One-shots start at 0, so a negative pitch would end them at once; Advance takes the absolute
  // value too.
  v.pitch = p.oneShot ? std::fabs(pitch_) : pitch_;
  v.loop = loop && !p.oneShot;
  v.spatialBlend = spatialBlend_;
  if (Transform* t = transform()) v.worldPosition = t->position();
  return v;
}

std::vector<AudioVoice> AudioSource::Voices() const {
  std::vector<AudioVoice> out;
  if (paused_) return out;
  for (auto& p : playing_) out.push_back(VoiceOf(p));
  return out;
}

void AudioSource::Advance(float seconds) {
  if (paused_ || AudioListener::pause()) return;
  for (auto& p : playing_) {
    double length = p.clip->length();
    double step = static_cast<double>(seconds) * (p.oneShot ? std::fabs(pitch_) : pitch_);
    p.position += step;
    bool wraps = loop && !p.oneShot && length > 0;
    // Floor wraps in both directions: with length 2, position 2.5 becomes 0.5 and -0.5 becomes
    // 1.5. A looping voice thus stays clear of the removal below.
    if (wraps) p.position -= std::floor(p.position / length) * length;
  }
  std::erase_if(playing_, [](const Playing& p) { return p.position >= p.clip->length() || p.position < 0; });
}

void AudioSource::OnEnable() {
  Registry().emplace_back(this);
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  std::erase_if(Registry(), [this](const Ref<AudioSource>& s) { return !s || s.get() == this; });
}

void AudioSource::Update() { Advance(Time::unscaledDeltaTime()); }

}  // namespace engine
