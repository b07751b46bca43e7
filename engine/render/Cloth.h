#pragma once
#include "engine/Component.h"

namespace engine {

// Marks its object's mesh as cloth that the renderer lets wave while this is
// enabled: pinned at its u = 0 edge, rippling along object x (a quad hung
// from its left edge); scripts only switch it on and off through `enabled`.
class Cloth : public Component {
 public:
  bool TakesFrameCalls() const override { return false; }
};

}  // namespace engine
