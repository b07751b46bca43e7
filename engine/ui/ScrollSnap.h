#pragma once
#include "engine/Event.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// A scroll view whose content's active children are pages: after a drag
// the nearest page (or the next one, for a quick flick) glides to the
// centre of the view.
class ScrollSnap : public ScrollRect {
 public:
  float snapSpeed = 10;         // share of the way covered per second, times 1/s
  float flickVelocity = 600;    // units per second that turn to the next page
  Event<int, int> onPageChanged;  // new page, previous page

  int currentPage() const { return page_; }
  int pageCount() const;
  RectTransform* Page(int index) const;
  // Glides (or jumps) to a page; false for an index out of range.
  bool GoToPage(int index, bool animate = true);
  bool isSnapping() const { return snapping_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

 private:
  Vector2 PositionCentring(int index);
  int NearestPage();
  void SetPage(int index);
  int page_ = 0;
  bool snapping_ = false;
  Vector2 target_;
};

}  // namespace engine
