/*
 * Shows one day cell and plays the growth of its medal. HideComponents returns the cell to a blank
 * state, after which SetDate, SetActiveCell and the medal and halo calls build it up again.
 * AnimateGoldMedal only resets medalGrowth_, and Update does the growing frame by frame.
 */
#include "engagement/daily/calendar/CellView.h"

#include <algorithm>
#include <string>

#include "engine/Time.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

// Date 0 and the cleared active flag make an unused cell read as no day and not playable.
void CellView::HideComponents() {
  if (auto* text = dateText.get()) text->setText("");
  if (auto* image = bkg.get()) image->gameObject()->SetActive(false);
  if (auto* h = halo.get()) h->SetActive(false);
  if (auto* m = medal.get()) m->SetActive(false);
  isActiveCell = false;
  date = 0;
}

void CellView::SetDate(int day) {
  date = day;
  if (auto* text = dateText.get()) text->setText(std::to_string(day));
  if (auto* image = bkg.get()) image->gameObject()->SetActive(true);
}

void CellView::SetActiveCell(bool playable) {
  isActiveCell = playable;
  if (auto* text = dateText.get()) text->setColor(playable ? shownColor : hiddenColor);
  if (auto* image = bkg.get()) {
    engine::Color c = image->color();
    c.a = playable ? 1.0f : 0.35f;
    image->setColor(c);
  }
}

void CellView::UpdateSprite(bool solved) {
  if (auto* m = medal.get()) m->SetActive(solved);
}

void CellView::AnimateGoldMedal() {
  UpdateSprite(true);
  medalGrowth_ = 0;
}

void CellView::ShowHalo(bool shown) {
  if (auto* h = halo.get()) h->SetActive(shown);
}

void CellView::Update() {
  // A growth of 1 means idle, so a cell without a running animation leaves the medal's scale
  // alone.
  if (medalGrowth_ >= 1) return;
  medalGrowth_ = std::min(1.0f, medalGrowth_ + engine::Time::unscaledDeltaTime() * 2);
  if (auto* m = medal.get()) {
    // The last term adds a bump that is zero at both ends: the scale starts at 0.4, is 0.95
    // halfway, peaks at 1.04 at growth 0.8 and settles at 1.
    const float s = 0.4f + 0.6f * medalGrowth_ + 0.25f * (1 - medalGrowth_) * medalGrowth_ * 4;
    m->transform()->setLocalScale({s, s, 1});
  }
}

}  // namespace Standardmodules::VxDailyChallenge::Calendar
