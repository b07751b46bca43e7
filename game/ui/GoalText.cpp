/*
 * Shows and hides a banner in two steps: Show only sets an animator trigger, and the clips call
 * back ShowGoal, ShowMiss or HideBanner through the names registered in the constructor, so those
 * strings must match the clips' events.
 */
#include "game/ui/GoalText.h"

engine::Ref<GoalText> GoalText::instance;

GoalText::GoalText() {
  RegisterMessage("ShowGoal", &GoalText::ShowGoal);
  RegisterMessage("ShowMiss", &GoalText::ShowMiss);
  RegisterMessage("HideBanner", &GoalText::HideBanner);
}

void GoalText::Awake() {
  instance = this;
  SetEnabled(false);
}

void GoalText::OnDestroy() {
  // Another banner may have taken the slot since, so an object clears it only while it still holds
  // itself.
  if (instance.get() == this) instance.reset();
}

void GoalText::Show(const AToast&, bool goal) {
  if (GoalAnim) GoalAnim->SetTrigger(goal ? "GOAL" : "MISS");
}

void GoalText::SetEnabled(bool on) {
  if (!DisplayContainer) return;
  for (engine::Transform* child : DisplayContainer->transform()->children()) child->gameObject()->SetActive(on);
}

void GoalText::ShowBanner(const char* caption, engine::Color color) {
  if (bannerText) {
    bannerText->setText(caption);
    bannerText->setColor(color);
  }
  isShowing = true;
  SetEnabled(true);
}

void GoalText::HideBanner() {
  isShowing = false;
  SetEnabled(false);
}
