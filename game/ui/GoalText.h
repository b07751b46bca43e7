#pragma once
#include <queue>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RichText.h"

// The GOAL / MISS banner, played by its animator's "GOAL" and "MISS"
// triggers; the animator's clips show and hide the banner.
class GoalText final : public engine::Behaviour {
 public:
  struct AToast {
    bool goal = false;
    float time = 0;
  };

  static engine::Ref<GoalText> instance;

  GoalText();

  engine::Ref<engine::GameObject> DisplayContainer;
  engine::Ref<engine::Animator> GoalAnim;
  engine::Ref<engine::RichText> bannerText;
  bool isShowing = false;
  std::queue<AToast> queue;

  void Show(const AToast& toast, bool goal);
  void SetEnabled(bool on);

  void Awake() override;
  void OnDestroy() override;

 private:
  // Clip events of the animator's GOAL and MISS states.
  void ShowGoal() { ShowBanner("GOAL!", {1.0f, 0.84f, 0.1f, 1}); }
  void ShowMiss() { ShowBanner("MISS", {0.95f, 0.25f, 0.2f, 1}); }
  void HideBanner();
  void ShowBanner(const char* caption, engine::Color color);
};
