#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A hash table keyed by a 24-bit colour (0xRRGGBB) with a 32-bit value:
// colour counts while a palette is fitted, palette indices while frames are
// mapped. Open addressing keeps it to two flat arrays.
class RgbTable {
 public:
  explicit RgbTable(size_t expected = 1024);

  // The value of `rgb`, inserted as 0 when absent.
  uint32_t& operator[](uint32_t rgb);
  // Null when absent.
  const uint32_t* Find(uint32_t rgb) const;
  size_t size() const { return count_; }

  template <class F>
  void ForEach(F&& f) const {
    for (size_t i = 0; i < keys_.size(); ++i)
      if (keys_[i] != kEmpty) f(keys_[i], values_[i]);
  }

 private:
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;  // no colour has the top byte set
  size_t Slot(uint32_t rgb) const { return (rgb * 0x9E3779B1u) >> shift_; }
  void Grow();

  std::vector<uint32_t> keys_, values_;
  size_t count_ = 0;
  int shift_ = 0;
};

// How often each colour occurs in a set of RGBA images (alpha ignored).
class ColorHistogram {
 public:
  struct Entry {
    uint32_t rgb;
    uint32_t count;
  };

  void Add(const uint8_t* rgba, size_t pixels);
  void Merge(const ColorHistogram& other);
  size_t size() const { return table_.size(); }
  // Every colour once, in colour order.
  std::vector<Entry> Entries() const;

 private:
  RgbTable table_;
};

inline uint32_t PackRgb(const uint8_t* px) {
  return (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | uint32_t{px[2]};
}

}  // namespace engine
