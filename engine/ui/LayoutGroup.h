#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/text/FontStyle.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Places the active children in a row or a column, in sibling order: sizes
// from their minimum, preferred and flexible sizes (when the group controls
// them), positions from the padding, spacing and alignment.
class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  // Sizes this group asks for: its children's along its axis, plus padding.
  float MinSize(int axis);
  float PreferredSize(int axis);
  float FlexibleSize(int axis);
  // Sizes and places the children in this object's rectangle.
  void SetLayout();

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  std::vector<RectTransform*> Children() const;
  void Totals(int axis, float& min, float& preferred, float& flexible);
  void LayoutAxis(int axis, std::vector<RectTransform*>& children);
  bool vertical_;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
