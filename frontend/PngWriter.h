#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

// Writes RGBA8 pixels (rows bottom up, as GL reads them) to a PNG file;
// false with `error` filled when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace frontend
