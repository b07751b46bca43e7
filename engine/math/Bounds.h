#pragma once
#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned box given by its centre and half sizes.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  Bounds() = default;
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

  // The box around this one's eight corners mapped through `toWorld`.
  template <class F>
  Bounds Mapped(F toWorld) const {
    Vector3 lo = min(), hi = max();
    Bounds out(toWorld(lo), Vector3::zero());
    for (int i = 1; i < 8; ++i) out.Encapsulate(toWorld(Vector3{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return out;
  }

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }

  // Points on the faces count as inside.
  bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& o) const {
    Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  void Encapsulate(Vector3 p) { *this = FromMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  void Encapsulate(const Bounds& o) {
    Encapsulate(o.min());
    Encapsulate(o.max());
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
