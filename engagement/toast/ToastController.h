#pragma once
#include <functional>
#include <map>
#include <queue>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace StandardModules::Toast {

enum class ToastState { Hidden = 0, Showing = 1, Displayed = 2, Hiding = 3 };

// Slides short messages in from the top of the screen, one at a time from a
// queue: the panel moves a fifth of the remaining way each frame, stays for
// the message's hang time, and slides out again.
class ToastQueueController : public engine::Behaviour {
 public:
  static constexpr float ToastDisplayTime = 4.0f;
  static constexpr float InterpolationSpeed = 0.2f;
  static constexpr float CloseThreshold = 0.1f;

  engine::Ref<engine::RectTransform> toastContainer;
  engine::Ref<engine::Text> toastText;
  ToastState _state = ToastState::Hidden;
  float _defaultHangTime = 0;  // seconds left to stay displayed
  std::queue<std::pair<std::string, float>> _toastQueue;

  // A negative hang time means ToastDisplayTime.
  virtual void Send(const std::string& message, float hangTime);
  void Update() override;

 protected:
  // The panel's centre heights (screen pixels, y up) out of view and shown.
  virtual float HiddenY(float screenHeight, float panelHeight) const = 0;
  virtual float ShownY(float screenHeight, float panelHeight) const = 0;
  virtual void OnDequeued(const std::string& /*message*/) {}
  void ShowNextToast();

 private:
  // True once within CloseThreshold of `targetY`.
  bool MoveToward(float targetY);
  float PanelHeight() const;
};

// The general toaster: shows in the middle of the screen.
class ToastController : public ToastQueueController {
 protected:
  float HiddenY(float screenHeight, float panelHeight) const override;
  float ShownY(float screenHeight, float panelHeight) const override;
};

// The achievement toaster: near the top, at most three pending copies of one
// message, and a tap tells every listener which toast it was.
class AchievementToastController : public ToastQueueController {
 public:
  static constexpr int MaxPendingCopies = 3;
  std::map<std::string, int> _messageCounts;
  static std::map<std::string, std::function<void(const std::string&)>>& OnClickListeners();

  void Send(const std::string& message, float hangTime) override;
  void OnClick();

 protected:
  float HiddenY(float screenHeight, float panelHeight) const override;
  float ShownY(float screenHeight, float panelHeight) const override;
  void OnDequeued(const std::string& message) override;
};

}  // namespace StandardModules::Toast
