#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A shipped text or data file, as text and as raw bytes.
struct TextAsset {
  std::string name;
  std::string text;
  std::vector<uint8_t> bytes;
};

}  // namespace engine
