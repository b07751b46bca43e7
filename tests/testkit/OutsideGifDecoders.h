#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

// A GIF as another program decodes it: every frame as RGB rows from the top,
// and each frame's delay in hundredths of a second.
struct OutsideGif {
  int width = 0, height = 0;
  std::vector<std::vector<uint8_t>> frames;
  std::vector<int> delaysCs;
  std::array<uint8_t, 3> At(size_t frame, int x, int y) const;  // y from the top
};

// Decoded by ffmpeg (with ffprobe for the delays); none when the tools are
// missing (`why` says so) or the file does not decode.
std::optional<OutsideGif> DecodeWithFfmpeg(const std::filesystem::path& gif, std::string& why);
// Decoded by ImageMagick (convert -coalesce, identify for the delays).
std::optional<OutsideGif> DecodeWithImageMagick(const std::filesystem::path& gif, std::string& why);

// Whether the program runs here (searched on PATH).
bool HasProgram(const std::string& name);

}  // namespace testkit
