/*
 * Checks the mixer that turns the engine's list of voices into interleaved stereo samples.
 * SetVoices hands over the current list and Mix then advances each playing voice by the frames it
 * writes. The mixer keeps its own positions and matches voices by id between lists, so the tests
 * alternate the two calls and look at single output samples. Clips and mixer both run at 100 Hz,
 * so one output frame is one clip sample at normal pitch.
 */
#include <gtest/gtest.h>

#include "frontend/audio/AudioMixer.h"

namespace {

// A mono clip of a constant level, 100 samples at 100 Hz: one second.
std::shared_ptr<engine::AudioClip> Constant(float level, int samples = 100, int channels = 1) {
  auto clip = engine::AudioClip::Create("c", samples, channels, 100);
  clip->SetData(std::vector<float>(static_cast<size_t>(samples * channels), level));
  return clip;
}

engine::AudioVoice Voice(uint64_t id, std::shared_ptr<engine::AudioClip> clip, float volume, bool loop = false,
                         double position = 0) {
  engine::AudioVoice v;
  v.id = id;
  v.clip = std::move(clip);
  v.volume = volume;
  v.loop = loop;
  v.position = position;
  return v;
}

// The output holds two floats a frame, so frame f has its left sample at 2 * f and its right one
// at 2 * f + 1.
std::vector<float> Mix(frontend::AudioMixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  m.Mix(out.data(), frames);
  return out;
}

TEST(AudioMixerTest, VoicesAddUpWithTheirVolumesOnBothChannels) {
  frontend::AudioMixer m(100);
  m.SetVoices({Voice(1, Constant(0.5f), 0.5f), Voice(2, Constant(0.2f), 1.0f)});
  // 0.5 * 0.5 + 0.2 * 1.0 = 0.45, the same on both sides because mono clips feed both channels.
  auto out = Mix(m, 10);
  EXPECT_NEAR(out[0], 0.45f, 1e-5);
  EXPECT_NEAR(out[1], 0.45f, 1e-5);
  m.SetVoices({Voice(1, Constant(0.9f), 1.0f), Voice(2, Constant(0.9f), 1.0f)});
  EXPECT_FLOAT_EQ(Mix(m, 1)[0], 1.0f);  // clipped
}

TEST(AudioMixerTest, AOneShotEndsAndIsNotRestartedByALateListing) {
  frontend::AudioMixer m(100);
  auto shot = Voice(7, Constant(0.5f, 20), 1.0f);
  m.SetVoices({shot});
  auto out = Mix(m, 30);
  EXPECT_NEAR(out[2 * 19], 0.5f, 1e-5);
  // The clip has 20 samples, so frame 19 is its last and frame 25 is silent.
  EXPECT_EQ(out[2 * 25], 0.0f);
  EXPECT_EQ(m.activeVoices(), 0u);
  m.SetVoices({shot});  // the engine has not advanced past the end yet
  // The finished id is remembered, so listing the voice again at position 0 does not replay it.
  EXPECT_EQ(Mix(m, 5)[0], 0.0f);
}

TEST(AudioMixerTest, LoopsWrapAndStopWhenTheEngineDropsThem) {
  frontend::AudioMixer m(100);
  m.SetVoices({Voice(3, Constant(0.25f, 10), 1.0f, true)});
  auto out = Mix(m, 35);
  // Frame 34 lies in the fourth pass through the 10 samples.
  EXPECT_NEAR(out[2 * 34], 0.25f, 1e-5);
  EXPECT_EQ(m.activeVoices(), 1u);
  // A loop has no end of its own; it stops by being absent from the list.
  m.SetVoices({});
  EXPECT_EQ(Mix(m, 5)[0], 0.0f);
}

TEST(AudioMixerTest, KeepsItsOwnPositionUnlessTheEngineSeeks) {
  // A ramp: sample i holds i / 100.
  auto ramp = engine::AudioClip::Create("ramp", 100, 1, 100);
  std::vector<float> data(100);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<float>(i) / 100.0f;
  ramp->SetData(data);
  frontend::AudioMixer m(100);
  m.SetVoices({Voice(4, ramp, 1.0f)});
  Mix(m, 10);
  m.SetVoices({Voice(4, ramp, 1.0f, false, 0.05)});  // small drift: ignored
  // The mixer has reached 0.10 s while the engine reports 0.05. Playback goes on from sample 10,
  // as following such small differences would make the sound jump.
  EXPECT_NEAR(Mix(m, 1)[0], 0.10f, 1e-4);
  m.SetVoices({Voice(4, ramp, 1.0f, false, 0.8)});  // a seek
  // The gap is now 0.80 against 0.11, large enough to be taken as a deliberate jump.
  EXPECT_NEAR(Mix(m, 1)[0], 0.80f, 1e-4);
}

TEST(AudioMixerTest, StereoClipsKeepTheirChannelsAndPitchChangesSpeed) {
  auto stereo = engine::AudioClip::Create("s", 100, 2, 100);
  std::vector<float> data;
  // The left channel is constant and the right one a ramp, so swapped or blended channels would
  // show.
  for (int i = 0; i < 100; ++i) data.insert(data.end(), {0.1f, static_cast<float>(i) / 100.0f});
  stereo->SetData(data);
  frontend::AudioMixer m(100);
  auto v = Voice(5, stereo, 1.0f);
  v.pitch = 2;
  m.SetVoices({v});
  auto out = Mix(m, 5);
  EXPECT_NEAR(out[2 * 4], 0.1f, 1e-5);
  // At pitch 2 each frame moves two samples on, so frame 4 reads sample 8, which holds 0.08.
  EXPECT_NEAR(out[2 * 4 + 1], 0.08f, 1e-4);
}

}  // namespace
