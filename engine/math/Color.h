/*
 * Float RGBA colours and axis-aligned rectangles, both small value types whose equality compares
 * fields exactly, without tolerance. Channels run from 0 to 1 by convention, but neither the
 * constructor nor the operators clamp them.
 */
#pragma once
#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  // Dividing by 255 rather than 256 makes byte 255 land exactly on 1; 51 gives 0.2.
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Clamping t keeps the result between the two colours; alpha blends along with the rest.
  static Color Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Scales alpha too: white times 0.5 is half-transparent gray, not opaque gray.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Left and bottom edges are inside, right and top are not, so rectangles sharing an edge never
  // both claim a point. With x 0 and width 10, 0 is in and 10 is out; zero width contains nothing.
  constexpr bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
