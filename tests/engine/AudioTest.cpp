/*
 * Checks playback of sound clips by starting them on a source, stepping the engine with Frames and
 * comparing the source's position with the seconds that passed. What would be heard is read from
 * AudioListener::PlayingVoices, while play state and position come from the source. The fixture
 * gives the tests a 0.5 s clip and a source that stays silent until told to play. Listener volume
 * and pause are static, so they are shared between tests and reset around each one.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

class AudioTest : public testkit::EngineTest {
 protected:
  // A clip's length is samples divided by rate: 22050 / 44100 is 0.5 s. Turning playOnAwake off
  // leaves the start of playback to the test body.
  AudioTest() {
    AudioListener::setVolume(1);
    AudioListener::setPause(false);
    clip = AudioClip::Create("whistle", 22050, 1, 44100);  // 0.5 s
    go = GameObject::Create("sound");
    source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
  }
  // Listener settings outlive the fixture, so a test that ends with a changed volume or pause
  // would otherwise pass it on to the next user of the listener.
  ~AudioTest() override {
    AudioListener::setVolume(1);
    AudioListener::setPause(false);
  }

  std::shared_ptr<AudioClip> clip;
  GameObject* go;
  AudioSource* source;
};

TEST_F(AudioTest, ClipPlaysToItsEnd) {
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  source->setClip(clip);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(15, 0.02f);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  // 15 frames gave 0.3 s; 11 more make 0.52 s, just past the 0.5 s clip, so the voice has ended
  // and left the mix.
  Frames(11, 0.02f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(AudioListener::PlayingVoices().empty());
}

TEST_F(AudioTest, LoopingClipWrapsAndPitchSetsTheRate) {
  source->setClip(clip);
  source->loop = true;
  source->setPitch(2);
  source->Play();
  Frames(20, 0.02f);  // 0.4 s at double speed: 0.8 s of sound
  EXPECT_TRUE(source->isPlaying());
  // 0.8 s of sound in a 0.5 s clip wraps once and leaves the position at 0.3 s.
  EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
  auto voices = AudioListener::PlayingVoices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_TRUE(voices[0].loop);
  EXPECT_EQ(voices[0].pitch, 2);
}

TEST_F(AudioTest, OneShotsOverlapAndStopEndsThemAll) {
  auto shot = AudioClip::Create("shoot", 4410, 1, 44100);  // 0.1 s
  source->setClip(clip);
  source->Play();
  source->PlayOneShot(shot, 0.5f);
  source->PlayOneShot(shot);
  auto voices = AudioListener::PlayingVoices();
  ASSERT_EQ(voices.size(), 3u);
  // Voice 0 is the clip and the one-shots follow in the order they were started, so index 1 is the
  // half-volume one.
  EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
  EXPECT_NE(voices[1].id, voices[2].id);
  // 6 frames are 0.12 s, enough to end the 0.1 s shots but not the 0.5 s clip.
  Frames(6, 0.02f);
  EXPECT_EQ(AudioListener::PlayingVoices().size(), 1u) << "the one-shots ended, the clip plays on";
  source->PlayOneShot(shot);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(AudioListener::PlayingVoices().empty());
}

TEST_F(AudioTest, OneShotAloneCountsAsPlaying) {
  source->PlayOneShot(clip);
  EXPECT_TRUE(source->isPlaying());
  // A null clip is ignored: the voice count stays at the one already playing.
  source->PlayOneShot(nullptr);
  EXPECT_EQ(source->Voices().size(), 1u);
}

TEST_F(AudioTest, MuteVolumeAndListenerVolumeReachTheVoice) {
  source->setClip(clip);
  source->setVolume(1.7f);
  EXPECT_EQ(source->volume(), 1);
  source->setVolume(0.8f);
  source->setSpatialBlend(3);
  EXPECT_EQ(source->spatialBlend(), 1);
  source->Play();
  AudioListener::setVolume(0.5f);
  // The voice's volume is the product of both settings, 0.8 * 0.5 = 0.4, and a listener change
  // reaches a voice that is already playing.
  EXPECT_FLOAT_EQ(AudioListener::PlayingVoices().at(0).volume, 0.4f);
  source->mute = true;
  EXPECT_EQ(AudioListener::PlayingVoices().at(0).volume, 0);
  Frames(5, 0.02f);
  EXPECT_TRUE(source->isPlaying()) << "a muted source keeps playing";
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
}

TEST_F(AudioTest, PauseHoldsThePositionAndListenerPauseHoldsEverything) {
  source->setClip(clip);
  source->Play();
  Frames(5, 0.02f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // 50 frames are a full second, twice the clip's length, so a pause that let time run on could
  // not leave the position at 0.1 s.
  Frames(50, 0.02f);
  source->UnPause();
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
  AudioListener::setPause(true);
  Frames(50, 0.02f);
  EXPECT_TRUE(AudioListener::PlayingVoices().empty());
  AudioListener::setPause(false);
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
}

TEST_F(AudioTest, AudioRunsOnRealTime) {
  source->setClip(clip);
  source->Play();
  // With game time stopped, 5 frames still move the sound by 0.1 s.
  Time::setTimeScale(0);
  Frames(5, 0.02f);
  Time::setTimeScale(1);
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
}

TEST_F(AudioTest, SeekingIsClampedAndANewClipStopsTheOld) {
  source->setClip(clip);
  source->Play();
  source->setTime(0.25f);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  // A seek past the end lands on the clip's length, 0.5 s.
  source->setTime(9);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  source->setClip(AudioClip::Create("other", 100, 2, 8000));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
  GameObject* other = GameObject::Create("bg");
  auto* bg = other->AddComponent<AudioSource>();
  EXPECT_FALSE(bg->isPlaying()) << "nothing to play yet";
  bg->setClip(clip);
  bg->loop = true;
  // Setting the clip starts nothing by itself here; switching the object off and on enables the
  // source again, and that is when playOnAwake takes effect.
  other->SetActive(false);
  other->SetActive(true);
  EXPECT_TRUE(bg->isPlaying());
  bg->setEnabled(false);
  EXPECT_FALSE(bg->isPlaying());
  EXPECT_TRUE(AudioListener::PlayingVoices().empty());
}

TEST_F(AudioTest, DestroyedSourceLeavesTheMix) {
  source->setClip(clip);
  source->Play();
  Object::Destroy(go);
  Frames(1);
  EXPECT_TRUE(AudioListener::PlayingVoices().empty());
}

TEST_F(AudioTest, ClipDataIsBoundsChecked) {
  auto c = AudioClip::Create("c", 4, 2, 8000);
  // The offset counts samples per channel, not floats. With 2 channels, offset 2 starts at float
  // 4, so the second value, 0.2, lands in data()[5].
  EXPECT_TRUE(c->SetData({0.1f, 0.2f, 0.3f, 0.4f}, 2));
  // Offset 3 starts at float 6, and three values would reach 9 in a buffer of 4 * 2 = 8, so the
  // write is refused.
  EXPECT_FALSE(c->SetData({0.1f, 0.2f, 0.3f}, 3));
  EXPECT_FALSE(c->SetData({0.1f}, -1));
  EXPECT_FLOAT_EQ(c->data()[5], 0.2f);
  EXPECT_EQ(AudioClip::Create("bad", 10, 0, 8000), nullptr);
}

}  // namespace
