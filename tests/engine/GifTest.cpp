/*
 * Encodes textures to GIF bytes and decodes them again, comparing pixels, delays and orientation.
 * Since an encoder and a decoder can share the same mistake, the bytes also go through ffmpeg and
 * ImageMagick where these are installed. Textures count rows from the bottom and GIF pictures from
 * the top, so the tests place distinct colours at the edges to catch a flip. The last tests feed
 * encoded frames to a player component and step it with engine time.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/media/AnimatedImagePlayer.h"
#include "engine/media/GifDecoder.h"
#include "engine/media/GifEncoder.h"
#include "testkit/EngineFixture.h"
#include "testkit/OutsideGifDecoders.h"

using namespace engine;

namespace {

using Rgb = std::array<uint8_t, 3>;

std::shared_ptr<Texture2D> Filled(int w, int h, const std::function<Rgb(int, int)>& colour) {
  auto t = std::make_shared<Texture2D>(w, h);
  auto& px = t->mutablePixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb c = colour(x, y);
      // Pixels lie row by row with four bytes each, and the widening to size_t comes before the
      // multiplication so that it is done in the wider type. At uses the same formula.
      size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
      px[i] = c[0];
      px[i + 1] = c[1];
      px[i + 2] = c[2];
      px[i + 3] = 255;
    }
  return t;
}

Rgb At(const Texture2D& t, int x, int y) {
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(t.width()) + static_cast<size_t>(x)) * 4;
  return {t.pixels()[i], t.pixels()[i + 1], t.pixels()[i + 2]};
}

// Colours every palette holds exactly.
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// The three pictures each tell something different: a single red pixel in a corner shows a flip
// along either axis, the halves show the order of columns, and the stripes the order of rows.
std::vector<GifFrame> ThreeFrames() {
  return {
      {Filled(8, 6, [](int x, int y) { return y == 0 && x == 0 ? kRed : kBlack; }), 1.0f / 7},
      {Filled(8, 6, [](int x, int) { return x < 4 ? kGreen : kBlue; }), 0.5f},
      {Filled(8, 6, [](int, int y) { return y % 2 ? kWhite : kRed; }), 0.04f},
  };
}

TEST(GifTest, RoundTripKeepsFramesDelaysOrientationAndLoop) {
  for (auto mode : {GifPaletteMode::Fixed, GifPaletteMode::MedianCut}) {
    auto frames = ThreeFrames();
    std::string error;
    auto bytes = GifEncoder::Encode(frames, {mode, 0}, &error);
    ASSERT_FALSE(bytes.empty()) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
    auto image = GifDecoder::Decode(bytes, &error);
    ASSERT_NE(image, nullptr) << error;
    EXPECT_EQ(image->width, 8);
    EXPECT_EQ(image->height, 6);
    EXPECT_EQ(image->loopCount, 0);
    ASSERT_EQ(image->frames.size(), 3u);
    // GIF stores delays in hundredths of a second, so 1/7 s, about 0.1429, comes back as 0.14,
    // while 0.5 and 0.04 survive unchanged.
    EXPECT_EQ(image->delays, (std::vector<float>{0.14f, 0.5f, 0.04f}));
    for (size_t f = 0; f < 3; ++f)
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
          ASSERT_EQ(At(*image->frames[f], x, y), At(*frames[f].texture, x, y)) << f << " " << x << "," << y;
  }
}

TEST(GifTest, ManyColoursStayClose) {
  auto gradient = Filled(64, 64, [](int x, int y) {
    return Rgb{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), static_cast<uint8_t>((x + y) * 2)};
  });
  for (auto mode : {GifPaletteMode::Fixed, GifPaletteMode::MedianCut}) {
    auto image = GifDecoder::Decode(GifEncoder::Encode({{gradient, 0.1f}}, {mode, 0}));
    ASSERT_NE(image, nullptr);
    double meanError[3] = {0, 0, 0};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        Rgb a = At(*gradient, x, y), b = At(*image->frames[0], x, y);
        // The error keeps its sign, so pixels that are too bright cancel those that are too dark.
        // What is measured is a shift of the whole picture, not the error of single pixels.
        for (int c = 0; c < 3; ++c) meanError[c] += (static_cast<double>(b[c]) - a[c]) / (64 * 64);
      }
    // Dithering keeps the average colour; fitting keeps it anyway.
    for (double e : meanError) EXPECT_LT(std::abs(e), 4.0) << static_cast<int>(mode);
  }
}

TEST(GifTest, SmallerFrameDrawsOverThePreviousPicture) {
  std::vector<GifFrame> frames{{Filled(4, 4, [](int, int) { return kBlue; }), 0.1f},
                               {Filled(2, 2, [](int, int) { return kRed; }), 0.1f}};
  auto image = GifDecoder::Decode(GifEncoder::Encode(frames, {}));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 4);
  const Texture2D& second = *image->frames[1];
  // The 2x2 frame goes to the top left of the 4x4 picture, which in texture rows counted from the
  // bottom means y 2 and 3. The rest keeps the blue of the frame before.
  EXPECT_EQ(At(second, 0, 3), kRed) << "placed at the top left";
  EXPECT_EQ(At(second, 1, 2), kRed);
  EXPECT_EQ(At(second, 0, 0), kBlue);
  EXPECT_EQ(At(second, 3, 3), kBlue);
}

TEST(GifTest, BadInputIsRefusedWithAReason) {
  std::string error;
  EXPECT_TRUE(GifEncoder::Encode({}, {}, &error).empty());
  EXPECT_EQ(error, "no frames");
  EXPECT_TRUE(GifEncoder::Encode({{nullptr, 0.1f}}, {}, &error).empty());
  EXPECT_EQ(error, "a frame has no pixels");

  auto good = GifEncoder::Encode(ThreeFrames(), {});
  // The inputs fail at different depths: no bytes, part of the signature, a cut after 40 bytes,
  // and a file that lacks only its last 30 bytes.
  std::vector<std::vector<uint8_t>> bad{{}, {'G', 'I', 'F'}, std::vector<uint8_t>(good.begin(), good.begin() + 40),
                                        std::vector<uint8_t>(good.begin(), good.end() - 30)};
  for (auto& b : bad) {
    // Clearing the text first makes each failure supply its own reason instead of passing with the
    // previous one.
    error.clear();
    EXPECT_EQ(GifDecoder::Decode(b, &error), nullptr) << b.size();
    EXPECT_FALSE(error.empty());
  }
}

TEST(GifTest, EncodingOnWorkersMatchesAndReportsProgress) {
  auto frames = ThreeFrames();
  auto expected = GifEncoder::Encode(frames, {GifPaletteMode::MedianCut, 0});
  auto encoding = GifEncoder::EncodeAsync(frames, {GifPaletteMode::MedianCut, 0});
  frames[0].texture = nullptr;  // the job copied the pixels
  // The job may be at any point by now, so nothing more than a lower bound can be checked before
  // Drain has waited for the workers.
  EXPECT_GE(encoding->progress(), 0);
  TaskPool::Drain();
  ASSERT_TRUE(encoding->isDone());
  EXPECT_FALSE(encoding->failed());
  EXPECT_EQ(encoding->progress(), 1);
  EXPECT_EQ(encoding->bytes(), expected);

  auto empty = GifEncoder::EncodeAsync({}, {});
  // With no frames the encoding is finished and failed as soon as it is returned, without a call
  // to Drain.
  EXPECT_TRUE(empty->isDone());
  EXPECT_TRUE(empty->failed());
  EXPECT_EQ(empty->error(), "no frames");
}

// Shapes that stress the image data: long runs (codes up to 12 bits), noise
// that fills the string table again and again, single rows and columns.
struct ImageCase {
  const char* name;
  int width, height;
  std::function<Rgb(int, int)> colour;
};

// The multiplication is unsigned and wraps around, and the shift keeps the top byte, the one best
// mixed by the product. The result depends on x and y alone, so every run sees the same picture.
uint8_t Noise(int x, int y) { return static_cast<uint8_t>((x * 7919 + y * 104729 + (x * y) % 251) * 2654435761u >> 24); }

// No picture here has more than 256 colours, the most a GIF palette can hold, so the test may
// demand exact pixels. The noise varies one channel only for that reason.
const ImageCase kImageCases[] = {
    {"one colour", 150, 150, [](int, int) { return kGreen; }},
    {"one pixel", 1, 1, [](int, int) { return kRed; }},
    {"a column", 1, 300, [](int, int y) { return y % 3 ? kWhite : kBlue; }},
    {"a row", 700, 1, [](int x, int) { return x % 5 ? kBlack : kRed; }},
    {"256 colours of noise", 200, 200, [](int x, int y) { return Rgb{Noise(x, y), 0, 0}; }},
    {"stripes of 256 colours", 256, 40, [](int x, int) { return Rgb{0, static_cast<uint8_t>(x), 9}; }},
};

TEST(GifTest, ImageDataOfEveryShapeDecodesExactly) {
  for (const ImageCase& c : kImageCases) {
    auto frame = Filled(c.width, c.height, c.colour);
    std::string error;
    // Sending the same picture twice also checks that the image data of a second frame starts
    // afresh after the first.
    auto image = GifDecoder::Decode(GifEncoder::Encode({{frame, 0.1f}, {frame, 0.1f}}, {GifPaletteMode::MedianCut, 0}),
                                    &error);
    ASSERT_NE(image, nullptr) << c.name << ": " << error;
    ASSERT_EQ(image->frames.size(), 2u) << c.name;
    for (const auto& decoded : image->frames)
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
          ASSERT_EQ(At(*decoded, x, y), At(*frame, x, y)) << c.name << " at " << x << "," << y;
  }
}

TEST(GifTest, AFittedPaletteCountsEveryColourOnce) {
  // Mostly one colour, with a few others: the palette holds each exactly once.
  auto frame = Filled(100, 100, [](int x, int y) { return x == 3 && y == 4 ? kRed : (x < 50 ? kBlue : kWhite); });
  ColorHistogram h;
  h.Add(frame->pixels().data(), 100 * 100);
  // Adding the picture a second time must raise the counts without creating new entries.
  h.Add(frame->pixels().data(), 100 * 100);
  auto entries = h.Entries();
  ASSERT_EQ(entries.size(), 3u);
  // Entries come sorted by colour value, so blue 0x0000FF stands before red 0xFF0000. Blue covers
  // 50 x 100 pixels less the red one, 4,999, and is counted twice.
  EXPECT_EQ(entries[0].rgb, 0x0000FFu);
  EXPECT_EQ(entries[0].count, 2u * 4999u);
  EXPECT_EQ(entries[1].rgb, 0xFF0000u);
  EXPECT_EQ(entries[1].count, 2u);
  EXPECT_EQ(GifPalette::MedianCut(h).colors().size(), 3u);
}

// Frames whose top (the last texture rows) is red and bottom blue, with a
// band of many colours between, as other programs decode them.
class OutsideDecoderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(OutsideDecoderTest, DecodesTheSameFramesDelaysAndOrientation) {
  std::vector<GifFrame> frames;
  for (int f = 0; f < 3; ++f)
    frames.push_back({Filled(64, 48,
                             [f](int x, int y) {
                               if (y >= 40) return kRed;
                               if (y < 8) return kBlue;
                               return Rgb{static_cast<uint8_t>(x * 4), Noise(x + f, y), static_cast<uint8_t>(y * 5)};
                             }),
                      1.0f / 7});
  std::string error;
  auto bytes = GifEncoder::Encode(frames, {GifPaletteMode::MedianCut, 0}, &error);
  ASSERT_FALSE(bytes.empty()) << error;
  // The process id keeps test processes that run side by side from writing to the same file.
  auto path = std::filesystem::temp_directory_path() / ("doredazi-gif-" + std::to_string(getpid()) + ".gif");
  {
    // The inner block closes the stream, so all bytes are on disk before another program opens the
    // file.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string why;
  auto outside = std::string(GetParam()) == "ffmpeg" ? testkit::DecodeWithFfmpeg(path, why)
                                                     : testkit::DecodeWithImageMagick(path, why);
  std::filesystem::remove(path);
  // A missing program skips the test, but any other failure goes on to the assertion and counts as
  // an error.
  if (!outside && (why.find("not installed") != std::string::npos)) GTEST_SKIP() << why;
  ASSERT_TRUE(outside) << why;
  auto ours = GifDecoder::Decode(bytes);
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(outside->width, 64);
  EXPECT_EQ(outside->height, 48);
  ASSERT_EQ(outside->frames.size(), 3u);
  EXPECT_EQ(outside->delaysCs, (std::vector<int>{14, 14, 14}));
  EXPECT_EQ(outside->At(0, 10, 0), kRed) << "the first row is the picture's top";
  EXPECT_EQ(outside->At(0, 10, 47), kBlue);
  for (size_t f = 0; f < 3; ++f)
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        ASSERT_EQ(outside->At(f, x, y), At(*ours->frames[f], x, 47 - y)) << f << " " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Decoders, OutsideDecoderTest, ::testing::Values("ffmpeg", "ImageMagick"));

class AnimatedImagePlayerTest : public testkit::EngineTest {};

TEST_F(AnimatedImagePlayerTest, StepsFramesByTheirDelays) {
  auto* player = GameObject::Create("preview")->AddComponent<AnimatedImagePlayer>();
  std::vector<int> shown;
  // The callback is set before Play, so it also hears the first frame being shown, which is the
  // leading 0 in the list checked below.
  player->onFrameChanged = [&](int f) { shown.push_back(f); };
  ASSERT_TRUE(player->Play(GifEncoder::Encode(ThreeFrames(), {})));
  EXPECT_EQ(player->frameIndex(), 0);
  ASSERT_NE(player->sprite(), nullptr);
  EXPECT_EQ(player->sprite()->texture, player->texture());
  Time::setTimeScale(0.1f);  // slow motion does not slow the preview
  Frames(4, 0.03f);          // 0.12 s of the first frame's 0.14
  EXPECT_EQ(player->frameIndex(), 0);
  // The fifth step reaches 0.15 s and passes the 0.14 s delay. The 0.01 s left over counts towards
  // the second frame, so 17 steps of 0.03 s bring it to 0.52 s.
  Frames(1, 0.03f);
  Time::setTimeScale(1);
  EXPECT_EQ(player->frameIndex(), 1);
  Frames(17, 0.03f);  // 0.52 s into the second frame's 0.5
  EXPECT_EQ(player->frameIndex(), 2);
  // The 0.02 s carried over and this 0.03 s make 0.05 s, enough to pass the 0.04 s of the last
  // frame.
  Frames(1, 0.03f);  // past the third frame's 0.04: loops
  EXPECT_EQ(player->frameIndex(), 0);
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));

  player->loop = false;
  // Ten seconds would cover the animation many times over, but without looping the player halts on
  // its last frame.
  player->Advance(10);
  EXPECT_EQ(player->frameIndex(), 2);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AnimatedImagePlayerTest, BadBytesStopThePlayer) {
  auto* player = GameObject::Create("preview")->AddComponent<AnimatedImagePlayer>();
  ASSERT_TRUE(player->Play(GifEncoder::Encode(ThreeFrames(), {})));
  EXPECT_FALSE(player->Play(std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->texture(), nullptr);
  // The frames run on after the failed Play to show that updating a player without a picture does
  // no harm.
  Frames(3);
}

}  // namespace
