/*
 * Writes a small image with WritePng and reads the file back with libpng to check its row order,
 * then checks that bad input is refused with a message.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "frontend/PngWriter.h"

namespace {

TEST(PngWriterTest, WritesBottomUpPixelsAsATopDownImage) {
  auto path = (std::filesystem::temp_directory_path() / "doredazi-png-test.png").string();
  // Two rows: the bottom one red, the top one blue.
  std::vector<uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  std::string error;
  ASSERT_TRUE(frontend::WritePng(path, 2, 2, rgba, error)) << error;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> read(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr));
  EXPECT_EQ(image.width, 2u);
  EXPECT_EQ(read[2], 255);  // first row of the file is the top: blue
  // Two pixels of four bytes make a row, so byte 8 is the red of the second row.
  EXPECT_EQ(read[8], 255);  // then red
  std::filesystem::remove(path);
}

TEST(PngWriterTest, RefusesMissingPixelsAndUnwritablePaths) {
  std::string error;
  // 4 by 4 pixels need 64 bytes; 8 are given.
  EXPECT_FALSE(frontend::WritePng("/tmp/x.png", 4, 4, std::vector<uint8_t>(8), error));
  EXPECT_EQ(error, "no pixels to write");
  // The one pixel has its full 4 bytes here, so the path is what fails.
  EXPECT_FALSE(frontend::WritePng("/nonexistent-folder/x.png", 1, 1, std::vector<uint8_t>(4, 255), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
