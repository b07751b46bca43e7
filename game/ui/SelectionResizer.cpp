/*
 * Resizes a carousel's pages on each page change it is told of; the default fields give 500 by
 * 1400 and 250 by 700 as the two sizes.
 */
#include "game/ui/SelectionResizer.h"

#include "game/ui/CarouselPages.h"

void SelectionResizer::Start() {
  if (snap) snap->onPageChanged.Add(this, &SelectionResizer::OnPageChanged);
}

void SelectionResizer::OnDestroy() {
  if (snap) snap->onPageChanged.Remove(this, &SelectionResizer::OnPageChanged);
}

void SelectionResizer::OnPageChanged(int current, int previous) {
  if (snap) ResizeCarouselPages(*snap, current, previous, {2 * itemWidth, 2 * itemHeight}, {itemWidth, itemHeight});
}
