#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// One frame's image data as a GIF carries it after the image descriptor
// (without the leading minimum-code-size byte): the LZW codes of `indices`,
// starting with a clear code and ending with the end code, packed from the
// low bit and cut into sub-blocks of at most 255 bytes, each led by its
// length. The terminating empty block is not included. Frames are
// independent, so each can be compressed on its own thread.
std::vector<uint8_t> LzwCompress(const uint8_t* indices, size_t count, int minCodeSize);

}  // namespace engine
