/*
 * Turns the bytes of a RIFF/WAVE file into a clip of float samples. Read walks the chunks, takes
 * the layout from "fmt " and stops at "data"; it then checks that layout and converts every value
 * through Sample. Any failed check returns through Fail with a null clip, so a clip is created
 * only once the whole layout has been accepted.
 */
#include "engine/audio/WavReader.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {
constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Builds the value byte by byte, lowest first, so neither host byte order nor alignment matters.
// The top byte is widened to unsigned before its shift, as it would otherwise reach an int's sign
// bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Relies on Read having accepted the format and bits pair: any other integer width falls through
// to the 32-bit case.
float Sample(const uint8_t* p, uint16_t format, uint16_t bits) {
  if (format == kFloat) {
    if (bits == 32) {
      uint32_t u = U32(p);
      float f;
      std::memcpy(&f, &u, 4);
      return f;
    }
    uint64_t u = U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32);
    double d;
    std::memcpy(&d, &u, 8);
    return static_cast<float>(d);
  }
  switch (bits) {
    // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
    case 24: {
      // The three bytes go into the top of the word so that shifting back down copies the sign: FF
      // FF FF becomes -256, then -1.
      int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
  }
}

std::shared_ptr<AudioClip> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return nullptr;
}
}  // namespace

std::shared_ptr<AudioClip> WavReader::Read(const std::vector<uint8_t>& bytes, std::string name, std::string* error) {
  const uint8_t* b = bytes.data();
  size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF/WAVE file");
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  for (size_t pos = 12; pos + 8 <= n;) {
    uint32_t size = U32(b + pos + 4);
    size_t body = pos + 8;
    size_t available = n - body;
    if (std::memcmp(b + pos, "fmt ", 4) == 0) {
      if (size < 16 || size > available) return Fail(error, "damaged format chunk");
      format = U16(b + body);
      channels = U16(b + body + 2);
      rate = U32(b + body + 4);
      bits = U16(b + body + 14);
      if (format == kExtensible) {
        if (size < 40) return Fail(error, "damaged format chunk");
        format = U16(b + body + 24);  // the sub-format's leading code
      }
    } else if (std::memcmp(b + pos, "data", 4) == 0) {
      data = b + body;
      dataSize = size <= available ? size : available;  // a truncated last chunk keeps what is there
      break;
    }
    if (size > available) break;
    // Chunks are padded to an even length, so a size of 5 moves 6 bytes past the body.
    pos = body + size + (size & 1);
  }
  if (!channels || !rate) return Fail(error, "no format chunk");
  if (!data) return Fail(error, "no data chunk");
  bool intOk = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool floatOk = format == kFloat && (bits == 32 || bits == 64);
  if (!intOk && !floatOk) return Fail(error, "unsupported sample format");
  if (rate > 768000 || channels > 32) return Fail(error, "implausible format");

  size_t frameBytes = static_cast<size_t>(bits / 8) * channels;
  // The division drops an incomplete last frame: 10 bytes of 16-bit stereo (4 per frame) give 2
  // frames.
  size_t frames = dataSize / frameBytes;
  // Keeps frames times channels within a 32-bit int.
  if (frames > static_cast<size_t>(INT32_MAX / channels)) return Fail(error, "too long");
  auto clip = AudioClip::Create(std::move(name), static_cast<int>(frames), channels, static_cast<int>(rate));
  std::vector<float> samples(frames * channels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = Sample(data + i * (bits / 8), format, bits);
  clip->SetData(samples);
  return clip;
}

}  // namespace engine
