/*
 * Queues short messages and shows them one at a time on a strip whose alpha is driven by an
 * animator. ShowMessage starts ShowNext only when the strip is idle; Present then carries one
 * message through as a coroutine and calls ShowNext itself, so the chain goes on until the queue
 * is empty. Present only flips the "show" flag, which the controller's states turn into fades of
 * the canvas group. The isShowing flag keeps a second message from starting over the first.
 */
#include "game/support/Toast.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "localization/LocalizedLabel.h"
#include "game/support/Timer.h"

namespace {

using engine::AnimatorConditionMode;

constexpr float kFadeSeconds = 0.25f;
// Longer than the 0.25-second fade, so the strip has been transparent for about 0.75 seconds when
// Present switches its children off.
constexpr float kHideSeconds = 1.0f;

// The strip's alpha through the object's canvas group.
engine::AnimationClip::PoseFunction Fade(bool in) {
  return [in](const engine::AnimationPose& pose) {
    if (auto* group = pose.root->gameObject()->GetComponent<engine::CanvasGroup>())
      group->setAlpha(in ? pose.normalizedTime : 1 - pose.normalizedTime);
  };
}

}  // namespace

std::shared_ptr<engine::AnimatorController> Toast::Controller() {
  // Built on the first call and then shared, which works because the clips hold no object of their
  // own: each finds the canvas group through the pose's root.
  static std::shared_ptr<engine::AnimatorController> controller = [] {
    auto c = engine::AnimatorController::Create("Toast");
    c->AddParameter("show", engine::AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base Layer");
    layer.AddState("Hidden").AddTransition("FadeIn").When("show", AnimatorConditionMode::If);
    auto& fadeIn = layer.AddState("FadeIn", engine::AnimationClip::Create("FadeIn", kFadeSeconds, false, Fade(true)));
    fadeIn.AddTransition("Shown").AtExitTime();
    // Lets a message shorter than the fade leave at once, without passing through Shown.
    fadeIn.AddTransition("FadeOut").When("show", AnimatorConditionMode::IfNot);
    layer.AddState("Shown", engine::AnimationClip::Create("Shown", 1, true, [](const engine::AnimationPose& pose) {
           if (auto* group = pose.root->gameObject()->GetComponent<engine::CanvasGroup>()) group->setAlpha(1);
         }))
        .AddTransition("FadeOut")
        .When("show", AnimatorConditionMode::IfNot);
    auto& fadeOut =
        layer.AddState("FadeOut", engine::AnimationClip::Create("FadeOut", kFadeSeconds, false, Fade(false)));
    fadeOut.AddTransition("Hidden").AtExitTime();
    fadeOut.AddTransition("FadeIn").When("show", AnimatorConditionMode::If);
    return c;
  }();
  return controller;
}

Toast* Toast::Create(engine::Transform* canvas, const std::vector<Localization::LocalizationBase::Tag>& messages) {
  auto* root = engine::RectTransform::Create("Toast", canvas);
  root->Stretch();
  root->gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  root->gameObject()->AddComponent<engine::Animator>()->setRuntimeAnimatorController(Controller());

  auto* background = engine::RectTransform::Create("Background", root);
  background->setSizeDelta({200, 56});
  auto* image = background->gameObject()->AddComponent<engine::Image>();
  image->setColor(engine::Color::FromBytes(20, 24, 32, 230));
  image->setRaycastTarget(false);

  auto* message = engine::RectTransform::Create("Message", root);
  message->setSizeDelta({480, 56});
  engine::Text* text = nullptr;
  // The first message makes the localized label and the rest join it as further texts; begin() + 1
  // is valid only because the list is not empty in that branch.
  if (messages.empty()) {
    text = engine::uibuild::Label<engine::Text>(message, "", 22, engine::Color::white());
  } else {
    auto* localized = Localization::TaggedLabel<Localization::LocalizedText>(
        message, messages.front().tag, messages.front().defaultText.value_or(""), 22, engine::Color::white());
    text = Localization::AlsoShows(localized, {messages.begin() + 1, messages.end()});
  }

  // Added once both children exist, so that Awake finds them to hide. SetPosition waits until the
  // refs are set, as it skips empty ones.
  auto* toast = root->gameObject()->AddComponent<Toast>();
  toast->backgroundTransform = background;
  toast->messageTransform = message;
  toast->messageText = text;
  toast->SetPosition(true);
  return toast;
}

void Toast::Awake() {
  instance = this;
  SetChildrenActive(false);
}

void Toast::OnDestroy() {
  // A newer toast may have put itself in instance; the check leaves that one in place.
  if (instance.get() == this) instance = nullptr;
}

void Toast::ShowMessage(const std::string& msg, float time) {
  queue.push({msg, time});
  if (!isShowing) ShowNext();
}

void Toast::SetPosition(bool verticalOrientation) {
  float height = verticalOrientation ? verticalOrientationHeight : horizontalOrientationHeight;
  for (auto* rect : {backgroundTransform.get(), messageTransform.get()})
    if (rect) rect->setAnchoredPosition({rect->anchoredPosition().x, height});
}

void Toast::ShowNext() {
  if (queue.empty()) return;
  AToast next = queue.front();
  queue.pop();
  StartCoroutine(Present(std::move(next)));
}

void Toast::SetChildrenActive(bool active) {
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(active);
}

// Takes the message by value, so the coroutine's frame owns it across the waits. A message with a
// time of 2 holds the strip for about 3 seconds, the hide time included.
engine::Coroutine Toast::Present(AToast toast) {
  isShowing = true;
  if (messageText) messageText->setText(toast.msg);
  // The text's width is known once it has been laid out.
  Timer::Schedule(this, 0, [this] {
    if (backgroundTransform && messageText)
      backgroundTransform->setSizeDelta({messageText->preferredWidth() + 30, backgroundTransform->sizeDelta().y});
  });
  SetChildrenActive(true);
  auto* animator = GetComponent<engine::Animator>();
  if (animator) animator->SetBool("show", true);
  co_await engine::WaitForSeconds(toast.time);
  if (animator) animator->SetBool("show", false);
  co_await engine::WaitForSeconds(kHideSeconds);
  SetChildrenActive(false);
  // Cleared before ShowNext, which returns at once on an empty queue and so leaves the strip idle
  // for the next ShowMessage.
  isShowing = false;
  ShowNext();
}
