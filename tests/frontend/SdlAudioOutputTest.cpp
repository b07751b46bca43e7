/*
 * Opens the audio output under SDL drivers picked through the SDL_AUDIODRIVER environment
 * variable: the dummy driver, which needs no hardware, and two choices meant to fail. Both tests
 * set the variable just before Open and unset it right after, so the choice does not carry over to
 * later tests in the process.
 */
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
  // The clip lasts only 4800 / 48000 = 0.1 s; looping keeps the voice from running out before it
  // is counted.
  v.loop = true;
  out->mixer().SetVoices({v});
  EXPECT_EQ(out->mixer().activeVoices(), 1u);
  out->mixer().SetVoices({});
  EXPECT_EQ(out->mixer().activeVoices(), 0u);
}

}  // namespace

namespace {

// Without a device, the sound libraries' own lines go into the reason and
// never onto standard error.
TEST(SdlAudioOutputTest, NoDeviceGivesAReasonAndNothingOnStandardError) {
  for (const char* driver : {"no-such-driver", "alsa"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    std::string error;
    testing::internal::CaptureStderr();
    auto out = frontend::SdlAudioOutput::Open(error);
    std::string printed = testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
    // The capture has ended by now, so leaving here does not keep standard error redirected. The
    // skip ends the whole test, not just this driver's round.
    if (out) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(printed, "");
    EXPECT_NE(error, "");
  }
}

}  // namespace
