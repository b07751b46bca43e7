/*
 * Feeds WavReader byte images built in memory and checks the clip it returns. Samples of each
 * supported width come out as floats in a common range around zero, while unusable input gives a
 * null clip and a reason through the optional error argument.
 */
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "testkit/WavBytes.h"

using namespace engine;

namespace {

TEST(WavReaderTest, ReadsIntegerAndFloatSamples) {
  auto pcm16 = WavReader::Read(testkit::WavBytes(1, 16, 2, 22050, {0, 16384, -32768, 32767}), "a");
  ASSERT_NE(pcm16, nullptr);
  EXPECT_EQ(pcm16->channels(), 2);
  EXPECT_EQ(pcm16->frequency(), 22050);
  // Samples are counted per channel: four values in two channels make 2.
  EXPECT_EQ(pcm16->samples(), 2);
  // 16-bit values are divided by 32768, so the lowest gives exactly -1 and the highest stays just
  // below 1.
  EXPECT_EQ(pcm16->data(), (std::vector<float>{0, 0.5f, -1, 32767.0f / 32768}));

  std::vector<int64_t> raw(2);
  float f[2] = {0.25f, -0.75f};
  for (int i = 0; i < 2; ++i) {
    uint32_t u;
    // WavBytes takes integers, so the float's bit pattern is copied over unchanged instead of its
    // value being converted.
    std::memcpy(&u, &f[i], 4);
    raw[static_cast<size_t>(i)] = u;
  }
  auto fl = WavReader::Read(testkit::WavBytes(3, 32, 1, 48000, raw), "b");
  ASSERT_NE(fl, nullptr);
  EXPECT_EQ(fl->data(), (std::vector<float>{0.25f, -0.75f}));
  EXPECT_FLOAT_EQ(fl->length(), 2.0f / 48000);

  auto pcm8 = WavReader::Read(testkit::WavBytes(1, 8, 1, 8000, {128, 0, 192}), "c");
  ASSERT_NE(pcm8, nullptr);
  // 8-bit samples are unsigned with silence at 128: (192 - 128) / 128 = 0.5.
  EXPECT_EQ(pcm8->data(), (std::vector<float>{0, -1, 0.5f}));
  auto pcm24 = WavReader::Read(testkit::WavBytes(1, 24, 1, 8000, {-4194304}), "d");
  ASSERT_NE(pcm24, nullptr);
  EXPECT_EQ(pcm24->data(), (std::vector<float>{-0.5f}));
}

TEST(WavReaderTest, RefusesWhatItCannotRead) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char* why;
  };
  auto noData = testkit::WavBytes(1, 16, 1, 8000, {});
  noData.resize(36);  // header and format, no data chunk
  auto damagedFormat = testkit::WavBytes(1, 16, 1, 8000, {1});
  damagedFormat[16] = 0xFF;  // a format chunk longer than the file
  const Case cases[] = {
      {{}, "not a RIFF/WAVE file"},
      {std::vector<uint8_t>(40, 'x'), "not a RIFF/WAVE file"},
      {testkit::WavBytes(2, 16, 1, 8000, {1, 2}), "unsupported sample format"},
      {testkit::WavBytes(1, 12, 1, 8000, {1, 2}), "unsupported sample format"},
      {noData, "no data chunk"},
      {damagedFormat, "damaged format chunk"},
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_EQ(WavReader::Read(c.bytes, "x", &error), nullptr) << c.why;
    EXPECT_EQ(error, c.why);
  }
}

TEST(WavReaderTest, TruncatedDataKeepsTheWholeFrames) {
  auto bytes = testkit::WavBytes(1, 16, 2, 8000, {1, 2, 3, 4});
  bytes.resize(bytes.size() - 3);  // one and a half samples lost
  auto clip = WavReader::Read(bytes, "t");
  ASSERT_NE(clip, nullptr);
  // Of 8 data bytes 5 are left. A stereo frame takes 4, so one frame is kept and the odd byte is
  // dropped.
  EXPECT_EQ(clip->samples(), 1);
}

}  // namespace
