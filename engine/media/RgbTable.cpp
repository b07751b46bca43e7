/*
 * Linear probing over a power-of-two table that stays at most half full, so a probe meets its key
 * or an empty slot and ends. An insert grows the table first if need be, then probes. The
 * histogram stands on this table and adds whole runs of equal pixels; order is made only when its
 * entries are read.
 */
#include "engine/media/RgbTable.h"

#include <algorithm>

namespace engine {

RgbTable::RgbTable(size_t expected) {
  size_t capacity = 64;
  while (capacity < expected * 2) capacity *= 2;
  keys_.assign(capacity, kEmpty);
  values_.assign(capacity, 0);
  int bits = 0;
  while ((size_t{1} << bits) < capacity) ++bits;
  // The slot is the top bits of the hash: 64 slots need 6 bits, so the shift is 26.
  shift_ = 32 - bits;
}

uint32_t& RgbTable::operator[](uint32_t rgb) {
  // Growing before the probe keeps the returned reference on the live arrays; a later insert may
  // move them.
  if ((count_ + 1) * 2 > keys_.size()) Grow();
  const size_t mask = keys_.size() - 1;
  for (size_t i = Slot(rgb);; i = (i + 1) & mask) {
    if (keys_[i] == rgb) return values_[i];
    if (keys_[i] == kEmpty) {
      keys_[i] = rgb;
      ++count_;
      return values_[i];
    }
  }
}

const uint32_t* RgbTable::Find(uint32_t rgb) const {
  const size_t mask = keys_.size() - 1;
  for (size_t i = Slot(rgb);; i = (i + 1) & mask) {
    if (keys_[i] == rgb) return &values_[i];
    if (keys_[i] == kEmpty) return nullptr;
  }
}

void RgbTable::Grow() {
  // Passing the current capacity as the expected count doubles it: 64 slots become 128.
  RgbTable bigger(keys_.size());
  ForEach([&](uint32_t rgb, uint32_t value) { bigger[rgb] = value; });
  *this = std::move(bigger);
}

void ColorHistogram::Add(const uint8_t* rgba, size_t pixels) {
  if (pixels == 0) return;
  // Rendered frames have long runs of one colour: count a run at once.
  uint32_t run = PackRgb(rgba), length = 0;
  for (size_t i = 0; i < pixels; ++i) {
    uint32_t c = PackRgb(rgba + i * 4);
    if (c != run) {
      table_[run] += length;
      run = c;
      length = 0;
    }
    ++length;
  }
  // No colour change follows the last run, so it is added here.
  table_[run] += length;
}

void ColorHistogram::Merge(const ColorHistogram& other) {
  other.table_.ForEach([&](uint32_t rgb, uint32_t count) { table_[rgb] += count; });
}

std::vector<ColorHistogram::Entry> ColorHistogram::Entries() const {
  std::vector<Entry> out;
  out.reserve(table_.size());
  table_.ForEach([&](uint32_t rgb, uint32_t count) { out.push_back({rgb, count}); });
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.rgb < b.rgb; });
  return out;
}

}  // namespace engine
