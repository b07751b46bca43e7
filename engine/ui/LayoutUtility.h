#pragma once

namespace engine {

class RectTransform;

// The sizes an object asks of a layout group, axis 0 horizontal and 1
// vertical: a layout element's values first, else the largest its graphics
// and layout group report.
namespace LayoutUtility {
float GetMinSize(RectTransform* rect, int axis);
float GetPreferredSize(RectTransform* rect, int axis);  // at least the minimum
float GetFlexibleSize(RectTransform* rect, int axis);
bool IgnoresLayout(RectTransform* rect);
}  // namespace LayoutUtility

}  // namespace engine
