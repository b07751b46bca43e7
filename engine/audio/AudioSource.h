#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

// Plays clips. Without a front end it keeps the state only: voices advance
// by each frame's real time times the pitch, and end (or wrap, looping) at
// the clip's end. Disabling the source stops it; enabling it plays the clip
// when `playOnAwake` is set.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);  // settings only: a copy starts silent

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<AudioClip> clip);  // stops the current clip
  float volume() const { return volume_; }
  void setVolume(float v);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void setPitch(float p);  // clamped to -3..3; below 0 plays backwards
  float spatialBlend() const { return spatialBlend_; }
  void setSpatialBlend(float b);  // 0: 2D, 1: 3D
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  void Play();  // the clip from its start
  void Stop();  // the clip and every one-shot
  void Pause();
  void UnPause();
  // Overlaps whatever plays; not looping.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  bool isPlaying() const;
  // Seconds into the clip; setting it seeks (clamped to the clip).
  float time() const;
  void setTime(float seconds);

  std::vector<AudioVoice> Voices() const;
  void Advance(float seconds);
  // Enabled sources on active objects, in the order they were enabled.
  static std::vector<AudioSource*> EnabledSources();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Playing {
    uint64_t id;
    std::shared_ptr<AudioClip> clip;
    double position;
    float volumeScale;
    bool oneShot;
  };
  AudioVoice VoiceOf(const Playing& p) const;
  Playing* Main();
  const Playing* Main() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  float spatialBlend_ = 0;
  bool paused_ = false;
  std::vector<Playing> playing_;
};

}  // namespace engine
