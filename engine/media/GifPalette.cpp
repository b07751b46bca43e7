/*
 * Chooses up to 256 colours for a GIF and maps RGBA pixels to their indices. The fixed palette is
 * an even grid of colours, and Map dithers between its levels by position. MedianCut instead fits
 * the colours to a histogram and records in index_ which entry each counted colour belongs to, so
 * Map mostly needs a lookup. The fixed_ flag decides which of the two ways Map takes.
 */
#include "engine/media/GifPalette.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Levels per channel: 6 * 7 * 6 = 252 colours, which fits in 256.
constexpr int kR = 6, kG = 7, kB = 6;
constexpr size_t kMaxColors = 256;
constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Rounds a channel to one of its levels after shifting it by the threshold. For 128 with 6 levels
// the value is 2.51, so half of the 16 thresholds give level 2 and half level 3, which averages
// out near the original.
uint8_t Level(uint8_t c, int levels, float threshold) {
  float v = static_cast<float>(c) / 255.0f * static_cast<float>(levels - 1) + threshold;
  return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, levels - 1));
}

int Channel(uint32_t rgb, int axis) { return static_cast<int>((rgb >> (16 - 8 * axis)) & 0xFF); }

using Entry = ColorHistogram::Entry;

// A run of the colour list with its weighted sums, from which its mean and
// squared error follow.
struct Box {
  // A half-open range into the shared entry list. Splitting reorders entries only inside the box's
  // own range, so the other boxes stay valid.
  size_t begin = 0, end = 0;
  double weight = 0;
  double sum[3] = {0, 0, 0};
  double error = 0;  // summed over the channels
  int axis = 0;      // the channel with the most error, split along it
};

Box MakeBox(const std::vector<Entry>& entries, size_t begin, size_t end) {
  Box b;
  b.begin = begin;
  b.end = end;
  double squares[3] = {0, 0, 0};
  for (size_t i = begin; i < end; ++i) {
    const double w = entries[i].count;
    b.weight += w;
    for (int a = 0; a < 3; ++a) {
      const double c = Channel(entries[i].rgb, a);
      b.sum[a] += w * c;
      squares[a] += w * c * c;
    }
  }
  double most = -1;
  for (int a = 0; a < 3; ++a) {
    // Squared distance from the mean without a second pass. Values 10 and 20, counted once each,
    // give 500 - 30 * 30 / 2 = 50, that is 25 + 25.
    const double e = b.weight > 0 ? squares[a] - b.sum[a] * b.sum[a] / b.weight : 0;
    b.error += e;
    if (e > most) {
      most = e;
      b.axis = a;
    }
  }
  // Rounding could leave a tiny error on a single colour, and MedianCut would then try to split
  // it.
  if (end - begin < 2) b.error = 0;  // one colour: nothing to split
  return b;
}

// Splits at the weighted median of the box's axis; both halves keep colours.
size_t SplitPoint(std::vector<Entry>& entries, const Box& b) {
  double along[256] = {};
  for (size_t i = b.begin; i < b.end; ++i) along[Channel(entries[i].rgb, b.axis)] += entries[i].count;
  int median = 0;
  // Finds the first value at which at least half the weight has been seen. With 10, 20 and 30
  // counted 1, 5 and 1 times, that is 20, so 30 goes to the right half.
  for (double seen = 0; median < 255; ++median) {
    seen += along[median];
    if (seen * 2 >= b.weight) break;
  }
  const auto first = entries.begin() + static_cast<std::ptrdiff_t>(b.begin);
  const auto last = entries.begin() + static_cast<std::ptrdiff_t>(b.end);
  const int axis = b.axis;
  auto mid = std::partition(first, last, [&](const Entry& e) { return Channel(e.rgb, axis) <= median; });
  // Everything went left because the median is the highest value present, so the median itself now
  // goes right: 10 counted once and 20 counted nine times split into 10 and 20.
  if (mid == last) mid = std::partition(first, last, [&](const Entry& e) { return Channel(e.rgb, axis) < median; });
  if (mid == first || mid == last) mid = first + (last - first) / 2;  // rounding chose a flat axis
  return static_cast<size_t>(mid - entries.begin());
}

std::array<uint8_t, 3> Mean(const Box& b) {
  std::array<uint8_t, 3> c{};
  for (int a = 0; a < 3; ++a)
    c[static_cast<size_t>(a)] = static_cast<uint8_t>(std::clamp(std::lround(b.sum[a] / b.weight), 0L, 255L));
  return c;
}
}  // namespace

// The nesting order gives entry r * 42 + g * 6 + b, the same formula Map uses. Changing one means
// changing the other.
GifPalette GifPalette::Fixed() {
  GifPalette p;
  for (int r = 0; r < kR; ++r)
    for (int g = 0; g < kG; ++g)
      for (int b = 0; b < kB; ++b)
        p.colors_.push_back({static_cast<uint8_t>(r * 255 / (kR - 1)), static_cast<uint8_t>(g * 255 / (kG - 1)),
                             static_cast<uint8_t>(b * 255 / (kB - 1))});
  return p;
}

GifPalette GifPalette::MedianCut(const ColorHistogram& colours) {
  GifPalette p;
  p.fixed_ = false;
  std::vector<Entry> entries = colours.Entries();
  // An empty histogram still yields a palette with one entry.
  if (entries.empty()) entries.push_back({0, 1});
  p.index_ = RgbTable(entries.size());
  // With few enough colours each gets its own entry, so nothing is lost.
  if (entries.size() <= kMaxColors) {
    for (const Entry& e : entries) {
      p.index_[e.rgb] = static_cast<uint32_t>(p.colors_.size());
      p.colors_.push_back({static_cast<uint8_t>(e.rgb >> 16), static_cast<uint8_t>(e.rgb >> 8),
                           static_cast<uint8_t>(e.rgb)});
    }
    return p;
  }
  std::vector<Box> boxes{MakeBox(entries, 0, entries.size())};
  while (boxes.size() < kMaxColors) {
    auto worst = std::max_element(boxes.begin(), boxes.end(),
                                  [](const Box& a, const Box& b) { return a.error < b.error; });
    if (worst->error <= 0) break;
    // A copy, because *worst is overwritten below while the old bounds are still needed. That
    // overwrite must come before push_back, which may move the boxes and leave `worst` dangling.
    const Box whole = *worst;
    const size_t mid = SplitPoint(entries, whole);
    *worst = MakeBox(entries, whole.begin, mid);
    boxes.push_back(MakeBox(entries, mid, whole.end));
  }
  for (const Box& b : boxes) {
    const auto index = static_cast<uint32_t>(p.colors_.size());
    for (size_t i = b.begin; i < b.end; ++i) p.index_[entries[i].rgb] = index;
    p.colors_.push_back(Mean(b));
  }
  return p;
}

uint8_t GifPalette::Nearest(uint32_t rgb) const {
  if (const uint32_t* known = index_.Find(rgb)) return static_cast<uint8_t>(*known);
  // A colour the palette was not fitted to: the closest entry.
  const int r = Channel(rgb, 0), g = Channel(rgb, 1), b = Channel(rgb, 2);
  size_t best = 0;
  // Negative means no candidate yet; on a tie the earlier entry stays.
  int bestDistance = -1;
  for (size_t i = 0; i < colors_.size(); ++i) {
    const int dr = r - colors_[i][0], dg = g - colors_[i][1], db = b - colors_[i][2];
    const int d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

void GifPalette::Map(const uint8_t* rgba, int width, int height, uint8_t* out) const {
  const size_t w = static_cast<size_t>(width);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * w * 4;
    uint8_t* o = out + static_cast<size_t>(y) * w;
    if (fixed_) {
      for (size_t x = 0; x < w; ++x) {
        const uint8_t* px = row + x * 4;
        // Thresholds run from -0.469 to 0.469 in a 4 x 4 tile. They stay below half a level, so
        // pure black and pure white are never dithered.
        const float t = (kBayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f;
        o[x] = static_cast<uint8_t>(Level(px[0], kR, t) * kG * kB + Level(px[1], kG, t) * kB + Level(px[2], kB, t));
      }
      continue;
    }
    // Runs of one colour are looked up once.
    uint32_t last = 0xFFFFFFFFu;
    uint8_t lastIndex = 0;
    for (size_t x = 0; x < w; ++x) {
      const uint32_t c = PackRgb(row + x * 4);
      if (c != last) {
        last = c;
        lastIndex = Nearest(c);
      }
      o[x] = lastIndex;
    }
  }
}

}  // namespace engine
