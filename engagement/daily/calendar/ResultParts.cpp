/*
 * Fills the buttons and text lines of the result lists from plain data structs. Init may be called
 * again on the same object, and LateUpdate then keeps tinting the button from the colour Init
 * stored.
 */
#include "engagement/daily/calendar/ResultParts.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

void ResultButtonIniter::Init(ResultButtonData data) {
  if (auto* text = label.get()) text->setText(data.label);
  // The index wraps around the list, so with three colours index 4 picks the second; an empty list
  // keeps the previous base colour.
  if (!colors.empty()) base_ = colors[static_cast<size_t>(data.colorIndex) % colors.size()];
  if (auto* picture = image.get()) picture->setColor(base_);
  if (auto* b = button.get()) {
    // Earlier handlers are dropped first, otherwise a second Init would make one click run both
    // callbacks.
    b->onClick.Clear();
    if (data.callback) b->onClick.Add(std::move(data.callback), b);
  }
}

void ResultButtonIniter::LateUpdate() {
  engine::Image* picture = image.get();
  engine::Button* b = button.get();
  if (!picture || !b) return;
  const float shade = b->isPressed() ? 0.75f : 1.0f;
  // Shading starts from base_ each frame, so the darkening does not build up, and a colour set
  // directly on the image is overwritten.
  picture->setColor({base_.r * shade, base_.g * shade, base_.b * shade, base_.a});
}

void ResultTextLineIniter::Init(const ResultTextLineData& data) {
  if (auto* text = firstText.get()) {
    text->setText(data.first);
    text->setColor(data.firstColor);
  }
  if (auto* text = secondText.get()) {
    text->setText(data.second);
    text->setColor(data.secondColor);
    text->gameObject()->SetActive(!data.second.empty());
  }
  if (auto* cup = cupMark.get()) cup->SetActive(data.cup);
}

}  // namespace Standardmodules::VxDailyChallenge::Calendar
