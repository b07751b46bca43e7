#pragma once
#include "engine/math/Vector.h"
#include "engine/ui/ScrollSnap.h"

// Grows the page now centred in a snapping scroll view and returns the one
// before to its normal size; an index without a page is logged. The centred
// page, or none.
engine::RectTransform* ResizeCarouselPages(engine::ScrollSnap& snap, int current, int previous, engine::Vector2 selected,
                                           engine::Vector2 normal);
