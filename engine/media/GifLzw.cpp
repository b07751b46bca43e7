#include "engine/media/GifLzw.h"

#include <algorithm>
#include <array>
#include <memory>

namespace engine {

namespace {
constexpr uint32_t kMaxCode = 4095;  // codes are at most 12 bits
constexpr size_t kTableSize = 8192;  // twice the codes: short probes
constexpr uint32_t kEmpty = 0xFFFFFFFFu;

// Codes packed from the low bit into sub-blocks of 255 bytes.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Put(uint32_t code, int bits) {
    acc_ |= static_cast<uint64_t>(code) << filled_;
    filled_ += bits;
    while (filled_ >= 8) {
      Byte(static_cast<uint8_t>(acc_));
      acc_ >>= 8;
      filled_ -= 8;
    }
  }
  void Finish() {
    if (filled_ > 0) Byte(static_cast<uint8_t>(acc_));
    acc_ = 0;
    filled_ = 0;
    if (blockLength_ > 0) out_[blockStart_] = static_cast<uint8_t>(blockLength_);
  }

 private:
  void Byte(uint8_t b) {
    if (blockLength_ == 0) {
      blockStart_ = out_.size();
      out_.push_back(0);  // the length, written when the block is full or done
    }
    out_.push_back(b);
    if (++blockLength_ == 255) {
      out_[blockStart_] = 255;
      blockLength_ = 0;
    }
  }

  std::vector<uint8_t>& out_;
  uint64_t acc_ = 0;
  int filled_ = 0;
  size_t blockStart_ = 0;
  int blockLength_ = 0;
};

// The string table: (prefix code, next index) to code.
class StringTable {
 public:
  StringTable() { Clear(); }
  void Clear() { std::fill(keys_.begin(), keys_.end(), kEmpty); }
  // The code of the pair, or inserts `code` for it and answers kEmpty.
  uint32_t FindOrAdd(uint32_t key, uint32_t code) {
    for (size_t i = (key * 0x9E3779B1u) >> 19;; i = (i + 1) & (kTableSize - 1)) {
      if (keys_[i] == key) return codes_[i];
      if (keys_[i] == kEmpty) {
        keys_[i] = key;
        codes_[i] = static_cast<uint16_t>(code);
        return kEmpty;
      }
    }
  }

 private:
  std::array<uint32_t, kTableSize> keys_;
  std::array<uint16_t, kTableSize> codes_{};
};
}  // namespace

std::vector<uint8_t> LzwCompress(const uint8_t* indices, size_t count, int minCodeSize) {
  std::vector<uint8_t> out;
  out.reserve(count / 2 + 64);
  CodeWriter writer(out);
  const uint32_t clear = 1u << minCodeSize, end = clear + 1;
  int codeSize = minCodeSize + 1;
  uint32_t lastCode = end;  // the last code given out
  writer.Put(clear, codeSize);
  if (count > 0) {
    auto table = std::make_unique<StringTable>();
    uint32_t current = indices[0];
    for (size_t i = 1; i < count; ++i) {
      const uint32_t next = indices[i];
      const uint32_t key = (current << 8) | next;
      const uint32_t found = table->FindOrAdd(key, lastCode + 1);
      if (found != kEmpty) {
        current = found;
        continue;
      }
      writer.Put(current, codeSize);
      ++lastCode;
      if (lastCode >= (1u << codeSize)) ++codeSize;
      if (lastCode == kMaxCode) {
        writer.Put(clear, codeSize);
        table->Clear();
        codeSize = minCodeSize + 1;
        lastCode = end;
      }
      current = next;
    }
    writer.Put(current, codeSize);
  }
  // A clear before the end code lets the end code take the smallest width.
  writer.Put(clear, codeSize);
  writer.Put(end, minCodeSize + 1);
  writer.Finish();
  return out;
}

}  // namespace engine
