#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

// A marker of the progress bar: its day number and icon.
class CalendarProgressMilestone : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> dayText;
  engine::Ref<engine::Image> icon;

  void Set(int numDays, engine::Color iconColor);
};

// The month's progress: completed days over the highest milestone, as a
// fill, a "done/highest" text and markers at the milestone days. It follows
// the month the calendar shows.
class CalendarProgressBar : public engine::Behaviour {
 public:
  struct Milestone {
    int numDays = 0;
    bool isLastDay = false;  // the month's length instead of numDays
    engine::Color icon{1, 0.8f, 0.16f, 1};
  };
  std::vector<Milestone> milestones;
  engine::Ref<engine::RectTransform> background;  // the bar
  engine::Ref<engine::RectTransform> fill;        // grows from the bar's left edge
  engine::Ref<engine::Text> text;                 // may be absent
  engine::Ref<engine::GameObject> milestoneTemplate;
  std::vector<engine::Ref<engine::Transform>> markerPlaces;  // a given place per milestone, may be absent
  bool adaptToCanvas = true;
  bool usePrefabMilestones = false;

  float barWidth = 0, barHeight = 0, canvasScale = 1;
  int highest = 0, completed = 0;
  std::vector<engine::Ref<CalendarProgressMilestone>> markers;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Configure(int month, int year);

 private:
  void Measure();
  void PlaceMarkers(int daysInMonth, float widthFactor);
  engine::Event<int, int>::Token subscription_ = 0;
};

}  // namespace Standardmodules::VxDailyChallenge::Calendar
