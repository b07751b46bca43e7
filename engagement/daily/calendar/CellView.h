#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

// One day cell of the calendar grid: its number, the date background
// ("bkg"), the halo of the selected day, the medal of a won day.
class CellView : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> dateText;
  engine::Ref<engine::Image> bkg;
  engine::Ref<engine::GameObject> halo, medal;
  engine::Color shownColor{1, 1, 1, 1}, hiddenColor{1, 1, 1, 0.3f};
  bool isActiveCell = false;  // playable
  int date = 0;

  void HideComponents();
  void SetDate(int day);
  void SetActiveCell(bool playable);
  void UpdateSprite(bool solved);
  void AnimateGoldMedal();
  void ShowHalo(bool shown);
  // The medal grows in over half a second after a win.
  void Update() override;

 private:
  float medalGrowth_ = 1;
};

}  // namespace Standardmodules::VxDailyChallenge::Calendar
