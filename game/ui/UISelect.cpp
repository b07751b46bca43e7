/*
 * Follows the carousel's page changes from Start to OnDestroy, resizing pages through
 * ResizeCarouselPages and keeping the returned page's object name as the selection.
 */
#include "game/ui/UISelect.h"

#include "game/ui/CarouselPages.h"

void UISelect::Start() {
  if (snap) snap->onPageChanged.Add(this, &UISelect::OnPageChanged);
}

void UISelect::OnDestroy() {
  if (snap) snap->onPageChanged.Remove(this, &UISelect::OnPageChanged);
}

void UISelect::OnPageChanged(int current, int previous) {
  if (!snap) return;
  // A null page leaves the previous name in place.
  if (engine::RectTransform* page = ResizeCarouselPages(*snap, current, previous, {300, 840}, {250, 700}))
    curSelectCharName = page->gameObject()->name();
}
