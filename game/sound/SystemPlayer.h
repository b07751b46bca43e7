#pragma once
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

// Plays a random track of its list through its audio source.
class SystemPlayer final : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> TrackList;
  engine::Ref<engine::AudioSource> As;

  void Play();
  void SetMute(bool mute) {
    if (As) As->mute = mute;
  }
};
