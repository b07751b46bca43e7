/*
 * Shows how many days of a month are completed as a growing bar with milestone markers. Start
 * measures the bar and draws the current month; after that, each date change announced by
 * CalendarScreen runs Configure again while the bar is enabled. The fill and the markers use the
 * same scale, from 0 to the highest milestone.
 */
#include "engagement/daily/calendar/CalendarProgressBar.h"

#include <algorithm>
#include <string>

#include "engagement/daily/DailyChallengeController.h"
#include "engagement/daily/calendar/CalendarScreen.h"
#include "engine/Application.h"
#include "engine/ui/Canvas.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

void CalendarProgressMilestone::Set(int numDays, engine::Color iconColor) {
  if (auto* day = dayText.get()) day->setText(std::to_string(numDays));
  if (auto* picture = icon.get()) picture->setColor(iconColor);
}

void CalendarProgressBar::Measure() {
  engine::RectTransform* bar = background.get();
  if (!bar) return;
  barWidth = bar->rect().width;
  barHeight = bar->rect().height;
  if (barWidth == 0) {
    // The nearest ancestor with a width, narrowed by each anchor span on the way.
    float span = 1;
    // With a parent of width 0 anchored from 0.25 to 0.75 and a grandparent 400 wide, the result
    // is 400 * 0.5 = 200.
    for (engine::Transform* up = bar->transform()->parent(); up; up = up->parent()) {
      auto* rect = engine::RectTransform::Of(up->gameObject());
      if (!rect) break;
      if (rect->rect().width > 0) {
        barWidth = rect->rect().width * span;
        break;
      }
      const float anchors = rect->anchorMax().x - rect->anchorMin().x;
      if (anchors > 0 && anchors < 1) span *= anchors;
    }
  }
  if (adaptToCanvas)
    if (auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>()) canvasScale = canvas->scaleFactor();
}

void CalendarProgressBar::Start() {
  // Must precede Configure, which multiplies by the measured width.
  Measure();
  engine::DateTime now = engine::DateTime::Now();
  Configure(now.Month(), now.Year());
}

void CalendarProgressBar::OnEnable() {
  subscription_ = CalendarScreen::onDateChanged().Add(
      [self = engine::Ref<CalendarProgressBar>(this)](int month, int year) {
        if (CalendarProgressBar* bar = self.get()) bar->Configure(month, year);
      },
      this);
}

// Ends the subscription made in OnEnable, so repeated enabling does not stack handlers.
void CalendarProgressBar::OnDisable() { CalendarScreen::onDateChanged().Remove(subscription_); }

void CalendarProgressBar::Configure(int month, int year) {
  // An invalid month leaves the bar as it was.
  if (month < 1 || month > 12) return;
  const int days = engine::DateTime::DaysInMonth(year, month);
  highest = 0;
  for (const Milestone& m : milestones) highest = std::max(highest, m.isLastDay ? days : m.numDays);
  completed = DailyChallengeController::GetCompletedDays(month, year);
  const bool landscape = engine::Screen::orientation() == engine::ScreenOrientation::LandscapeLeft ||
                         engine::Screen::orientation() == engine::ScreenOrientation::LandscapeRight;
  const float widthFactor = landscape ? 2.0f : 1.0f;
  if (auto* filled = fill.get()) {
    // 10 completed days in a month of 31 fill 10/31 of the width, about 123 of 380 units in
    // portrait. The cap keeps the fill inside the bar when more days are completed than the
    // highest milestone asks for.
    const float share = highest > 0 ? std::min(1.0f, static_cast<float>(completed) / static_cast<float>(highest)) : 0;
    filled->setSizeDelta({share * barWidth * widthFactor, filled->sizeDelta().y});
  }
  if (auto* label = text.get()) label->setText(std::to_string(completed) + "/" + std::to_string(highest));
  if (!usePrefabMilestones) PlaceMarkers(days, widthFactor);
}

void CalendarProgressBar::PlaceMarkers(int daysInMonth, float widthFactor) {
  engine::GameObject* prototype = milestoneTemplate.get();
  engine::RectTransform* bar = background.get();
  if (!prototype || !bar) return;
  // Markers are created once and then reused, so a month change only moves and relabels them.
  if (markers.empty())
    for (size_t i = 0; i < milestones.size(); ++i) {
      engine::GameObject* made = engine::Instantiate(prototype, bar->transform());
      made->SetActive(true);
      markers.push_back(made->GetComponent<CalendarProgressMilestone>());
    }
  const engine::Rect area = bar->worldRect();
  for (size_t i = 0; i < milestones.size() && i < markers.size(); ++i) {
    CalendarProgressMilestone* marker = markers[i].get();
    if (!marker) continue;
    // Worked out for each month, so the last marker reads 28 in a short February and 31 in March.
    const int day = milestones[i].isLastDay ? daysInMonth : milestones[i].numDays;
    marker->Set(day, milestones[i].icon);
    engine::Transform* place = i < markerPlaces.size() ? markerPlaces[i].get() : nullptr;
    // A prepared place overrides the computed position, but the day and colour set above still
    // apply.
    if (place) {
      marker->transform()->setPosition(place->position());
      continue;
    }
    const float x = highest > 0 ? static_cast<float>(day) / static_cast<float>(highest) * barWidth * canvasScale *
                                      widthFactor
                                : 0;
    // World coordinates, hence the canvas scale in the offset. Day 14 of 31 on a 380 wide bar at
    // scale 1 in portrait lies about 172 units right of the left edge, at half the bar's height; z
    // is kept.
    engine::Vector3 at = marker->transform()->position();
    at.x = area.x + x;
    at.y = area.y + area.height / 2;
    marker->transform()->setPosition(at);
  }
}

}  // namespace Standardmodules::VxDailyChallenge::Calendar
