/*
 * Drives toasts through a four-state cycle. Send queues a message and starts the cycle when
 * nothing is on screen; Update then slides the panel in, counts the hang time down and slides it
 * out, after which the next queued message is taken. The subclasses supply the two resting
 * heights, and the achievement one also limits how many copies of a message may wait.
 */
#include "engagement/toast/ToastController.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/LayoutRebuilder.h"

namespace StandardModules::Toast {

void ToastQueueController::Send(const std::string& message, float hangTime) {
  _toastQueue.emplace(message, hangTime < 0 ? ToastDisplayTime : hangTime);
  // In the other states the message just waits; the end of Hiding picks it up.
  if (_state == ToastState::Hidden) ShowNextToast();
}

void ToastQueueController::ShowNextToast() {
  engine::RectTransform* panel = toastContainer.get();
  // Without a panel the message stays queued, and the next Send tries again.
  if (_toastQueue.empty() || !panel) return;
  // The pair is copied out, since pop destroys the front element.
  auto [message, hangTime] = _toastQueue.front();
  _toastQueue.pop();
  OnDequeued(message);
  if (engine::Text* text = toastText.get()) text->setText(message);
  _state = ToastState::Showing;
  _defaultHangTime = hangTime;
  // Each toast starts from the hidden height for the current screen size, wherever the panel was
  // left.
  engine::Vector3 at = panel->position();
  at.y = HiddenY(static_cast<float>(engine::Screen::height()), PanelHeight());
  panel->setPosition(at);
  panel->gameObject()->SetActive(true);
  engine::Debug::Log("Toasting " + message);
}

float ToastQueueController::PanelHeight() const {
  engine::RectTransform* panel = toastContainer.get();
  return panel ? panel->worldRect().height : 0;
}

bool ToastQueueController::MoveToward(float targetY) {
  engine::RectTransform* panel = toastContainer.get();
  if (!panel) return true;
  engine::Vector3 at = panel->position();
  // From 100 pixels away the gap shrinks to 80, then 64, and falls below 0.1 after about 31
  // frames; the pace follows the frame rate, not the clock.
  at.y += (targetY - at.y) * InterpolationSpeed;
  panel->setPosition(at);
  return std::fabs(targetY - at.y) < CloseThreshold;
}

void ToastQueueController::Update() {
  const float screenHeight = static_cast<float>(engine::Screen::height());
  switch (_state) {
    case ToastState::Hidden:
      break;
    case ToastState::Showing:
      if (MoveToward(ShownY(screenHeight, PanelHeight()))) _state = ToastState::Displayed;
      break;
    case ToastState::Displayed:
      if (_defaultHangTime > 0) _defaultHangTime -= engine::Time::deltaTime();
      // A hang time of 0 starts the slide out on the first Displayed frame.
      if (_defaultHangTime <= 0) _state = ToastState::Hiding;
      break;
    case ToastState::Hiding:
      if (MoveToward(HiddenY(screenHeight, PanelHeight()))) {
        // Hidden state and inactive panel come before ShowNextToast, which sets both anew if a
        // message waits; the other order would hide the new toast.
        _state = ToastState::Hidden;
        if (engine::RectTransform* panel = toastContainer.get()) panel->gameObject()->SetActive(false);
        ShowNextToast();
      }
      break;
  }
}

float ToastController::HiddenY(float screenHeight, float panelHeight) const {
  // Half a panel above the top edge: a 100-pixel panel on a 960-pixel screen centres at 1010, its
  // lower edge at 960.
  return screenHeight + 0.5f * panelHeight;
}

float ToastController::ShownY(float screenHeight, float) const { return 0.5f * screenHeight; }

std::map<std::string, std::function<void(const std::string&)>>& AchievementToastController::OnClickListeners() {
  // One list shared by every achievement toaster, called in order of the names.
  static std::map<std::string, std::function<void(const std::string&)>> listeners;
  return listeners;
}

void AchievementToastController::Send(const std::string& message, float hangTime) {
  int& pending = _messageCounts[message];
  // Further copies are dropped silently. A toast on screen no longer counts, so three more of it
  // may still wait.
  if (pending >= MaxPendingCopies) return;
  ++pending;
  // Must come after the increment: the base may dequeue at once and erase the entry that `pending`
  // refers to.
  ToastQueueController::Send(message, hangTime);
}

void AchievementToastController::OnDequeued(const std::string& message) {
  auto it = _messageCounts.find(message);
  // The entry goes with its last waiting copy, so the map holds just the messages still queued.
  if (it != _messageCounts.end() && --it->second <= 0) _messageCounts.erase(it);
  if (engine::RectTransform* panel = toastContainer.get()) engine::LayoutRebuilder::Rebuild(panel);
}

void AchievementToastController::OnClick() {
  engine::Debug::Log("Achievement toast clicked");
  const std::string text = toastText ? toastText->text() : std::string();
  for (const auto& [name, listener] : OnClickListeners())
    if (listener) listener(text);
}

float AchievementToastController::HiddenY(float screenHeight, float panelHeight) const {
  return screenHeight + panelHeight / 1.15f;
}

// On a 960-pixel screen the centre rests at about 784.
float AchievementToastController::ShownY(float screenHeight, float) const { return screenHeight / 1.225f; }

}  // namespace StandardModules::Toast
