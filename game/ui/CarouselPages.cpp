/*
 * Resizes two pages of a scroll view: a previous index without a page, or equal to the current
 * one, is skipped silently, while a missing current page gives null.
 */
#include "game/ui/CarouselPages.h"

#include <string>

#include "engine/Log.h"

engine::RectTransform* ResizeCarouselPages(engine::ScrollSnap& snap, int current, int previous, engine::Vector2 selected,
                                           engine::Vector2 normal) {
  if (engine::RectTransform* before = snap.Page(previous); before && previous != current) before->setSizeDelta(normal);
  engine::RectTransform* page = snap.Page(current);
  if (!page) {
    engine::Debug::Log("Maybe No SnapTarget - Error Index" + std::to_string(current));
    return nullptr;
  }
  page->setSizeDelta(selected);
  return page;
}
