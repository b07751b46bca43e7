#pragma once
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationBase.h"

// Short messages shown one after the other in a strip that fades in, stays
// for the message's time, and fades out for a second.
class Toast : public engine::Behaviour {
 public:
  struct AToast {
    std::string msg;
    float time = 0;
  };

  static inline engine::Ref<Toast> instance;

  engine::Ref<engine::RectTransform> backgroundTransform;
  engine::Ref<engine::RectTransform> messageTransform;
  engine::Ref<engine::Text> messageText;
  bool isShowing = false;
  std::queue<AToast> queue;
  float verticalOrientationHeight = -312;
  float horizontalOrientationHeight = -187;

  // The strip's states: "show" fades it in and keeps it; cleared, it fades out.
  static std::shared_ptr<engine::AnimatorController> Controller();
  // A strip with its background, text and animator under a canvas. The
  // messages it is given in `messages` (keys with their English) follow the
  // language; others show as they are.
  static Toast* Create(engine::Transform* canvas, const std::vector<Localization::LocalizationBase::Tag>& messages = {});

  void ShowMessage(const std::string& msg, float time);
  void SetPosition(bool verticalOrientation);

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowNext();
  void SetChildrenActive(bool active);
  engine::Coroutine Present(AToast toast);
};
