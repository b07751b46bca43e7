#include "frontend/audio/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SdlAudioOutputTest, OpensADeviceThatMixesTheVoicesHandedOver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto out = frontend::SdlAudioOutput::Open(error);
  unsetenv("SDL_AUDIODRIVER");
  if (!out) GTEST_SKIP() << error;
  auto clip = engine::AudioClip::Create("tone", 4800, 1, 48000);
  engine::AudioVoice v;
  v.id = 1;
  v.clip = clip;
  v.loop = true;
  out->mixer().SetVoices({v});
  EXPECT_EQ(out->mixer().activeVoices(), 1u);
  out->mixer().SetVoices({});
  EXPECT_EQ(out->mixer().activeVoices(), 0u);
}

}  // namespace
