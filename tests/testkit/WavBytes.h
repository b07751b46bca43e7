/*
 * Builds a WAVE file in memory: a 44-byte header followed by the samples, all appended through one
 * little-endian writer.
 */
#pragma once
#include <cstdint>
#include <vector>

namespace testkit {

// A RIFF/WAVE file of the given format code (1 integer, 3 float) whose
// samples are stored as `bits`-wide little-endian words.
inline std::vector<uint8_t> WavBytes(uint16_t format, uint16_t bits, uint16_t channels, uint32_t rate,
                                     const std::vector<int64_t>& samples) {
  std::vector<uint8_t> b;
  // Appends the low n bytes of v, lowest first: put(0x0102, 2) adds 02 01, and a 16-bit sample of
  // -2 becomes FE FF.
  auto put = [&b](uint64_t v, int n) {
    size_t at = b.size();
    b.resize(at + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto tag = [&put](const char* t) {
    put(static_cast<uint8_t>(t[0]) | (static_cast<uint8_t>(t[1]) << 8) | (static_cast<uint8_t>(t[2]) << 16) |
            (static_cast<uint32_t>(static_cast<uint8_t>(t[3])) << 24),
        4);
  };
  uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * (bits / 8);
  tag("RIFF");
  // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header, then
  // the samples. Two 16-bit samples give 40.
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(format, 2);
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * (bits / 8), 4);
  put(channels * (bits / 8), 2);
  put(bits, 2);
  tag("data");
  put(dataBytes, 4);
  for (int64_t s : samples) put(static_cast<uint64_t>(s), bits / 8);
  return b;
}

}  // namespace testkit
