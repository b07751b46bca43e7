#include "engine/media/GifPalette.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kR = 6, kG = 7, kB = 6;
constexpr int kMaxColors = 256;
constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

uint32_t Pack(uint8_t r, uint8_t g, uint8_t b) { return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }

uint8_t Level(uint8_t c, int levels, float threshold) {
  float v = static_cast<float>(c) / 255.0f * static_cast<float>(levels - 1) + threshold;
  return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, levels - 1));
}

struct Box {
  std::vector<uint32_t>::iterator begin, end;
};

int Channel(uint32_t c, int axis) { return static_cast<int>((c >> (16 - 8 * axis)) & 0xFF); }
}  // namespace

GifPalette GifPalette::Fixed() {
  GifPalette p;
  for (int r = 0; r < kR; ++r)
    for (int g = 0; g < kG; ++g)
      for (int b = 0; b < kB; ++b)
        p.colors_.push_back({static_cast<uint8_t>(r * 255 / (kR - 1)), static_cast<uint8_t>(g * 255 / (kG - 1)),
                             static_cast<uint8_t>(b * 255 / (kB - 1))});
  return p;
}

GifPalette GifPalette::MedianCut(const std::vector<const std::vector<uint8_t>*>& frames) {
  GifPalette p;
  p.fixed_ = false;
  std::vector<uint32_t> colors;
  for (auto* f : frames)
    for (size_t i = 0; i + 3 < f->size(); i += 4) colors.push_back(Pack((*f)[i], (*f)[i + 1], (*f)[i + 2]));
  std::sort(colors.begin(), colors.end());
  std::vector<uint32_t> unique(colors.begin(), std::unique(colors.begin(), colors.end()));
  if (unique.empty()) unique.push_back(0);
  if (unique.size() <= kMaxColors) {
    for (uint32_t c : unique)
      p.colors_.push_back({static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
    p.exact_ = unique;
    return p;
  }
  // Split the box with the widest channel at its median until there are enough.
  std::vector<Box> boxes{{colors.begin(), colors.end()}};
  auto spread = [](const Box& b, int& axis) {
    int best = -1;
    for (int a = 0; a < 3; ++a) {
      auto [lo, hi] = std::minmax_element(b.begin, b.end, [a](uint32_t x, uint32_t y) { return Channel(x, a) < Channel(y, a); });
      int s = Channel(*hi, a) - Channel(*lo, a);
      if (s > best) {
        best = s;
        axis = a;
      }
    }
    return best;
  };
  while (boxes.size() < kMaxColors) {
    int bestAxis = 0, bestSpread = 0;
    size_t bestBox = boxes.size();
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      int axis = 0;
      int s = spread(boxes[i], axis);
      if (s > bestSpread) {
        bestSpread = s;
        bestAxis = axis;
        bestBox = i;
      }
    }
    if (bestBox == boxes.size()) break;
    Box b = boxes[bestBox];
    auto mid = b.begin + (b.end - b.begin) / 2;
    std::nth_element(b.begin, mid, b.end,
                     [bestAxis](uint32_t x, uint32_t y) { return Channel(x, bestAxis) < Channel(y, bestAxis); });
    boxes[bestBox] = {b.begin, mid};
    boxes.push_back({mid, b.end});
  }
  for (auto& b : boxes) {
    uint64_t sum[3] = {0, 0, 0};
    for (auto it = b.begin; it != b.end; ++it)
      for (int a = 0; a < 3; ++a) sum[a] += static_cast<uint64_t>(Channel(*it, a));
    uint64_t n = static_cast<uint64_t>(b.end - b.begin);
    p.colors_.push_back({static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n), static_cast<uint8_t>(sum[2] / n)});
  }
  p.lookup_.resize(1 << 15);
  for (uint32_t k = 0; k < p.lookup_.size(); ++k) {
    auto up = [](uint32_t v) { return static_cast<int>((v << 3) | (v >> 2)); };
    int r = up((k >> 10) & 31), g = up((k >> 5) & 31), bl = up(k & 31);
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < p.colors_.size(); ++i) {
      long dr = r - p.colors_[i][0], dg = g - p.colors_[i][1], db = bl - p.colors_[i][2];
      long d = dr * dr + dg * dg + db * db;
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        best = static_cast<int>(i);
      }
    }
    p.lookup_[k] = static_cast<uint8_t>(best);
  }
  return p;
}

uint8_t GifPalette::Nearest(uint8_t r, uint8_t g, uint8_t b) const {
  if (!exact_.empty()) {
    auto it = std::lower_bound(exact_.begin(), exact_.end(), Pack(r, g, b));
    if (it == exact_.end()) --it;
    return static_cast<uint8_t>(it - exact_.begin());
  }
  return lookup_[static_cast<size_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))];
}

void GifPalette::Map(const uint8_t* rgba, int width, int height, uint8_t* out) const {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* px = rgba + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      uint8_t& o = out[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      if (fixed_) {
        float t = (kBayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f;
        o = static_cast<uint8_t>(Level(px[0], kR, t) * kG * kB + Level(px[1], kG, t) * kB + Level(px[2], kB, t));
      } else {
        o = Nearest(px[0], px[1], px[2]);
      }
    }
}

}  // namespace engine
