/*
 * Starts a randomly picked track, or nothing if the source or the tracks are missing.
 */
#include "game/sound/SystemPlayer.h"

#include "engine/Random.h"

void SystemPlayer::Play() {
  if (!As || TrackList.empty()) return;
  As->setClip(TrackList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(TrackList.size())))]);
  As->Play();
}
