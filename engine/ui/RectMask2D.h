#pragma once
#include "engine/Component.h"

namespace engine {

// Clips everything below it, drawing and pointer hits, to its rectangle
// (the viewport of a scroll view).
class RectMask2D : public Behaviour {};

}  // namespace engine
