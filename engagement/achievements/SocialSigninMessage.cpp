/*
 * Assembles the sign-in hint in code and fills in its message. Build makes a dimmed root stretched
 * over its parent, with a centred panel that holds a label and an OK button, and stores the label
 * in mainText. SetText writes to that label, so it has an effect only once mainText is set.
 */
#include "engagement/achievements/SocialSigninMessage.h"

#include "engagement/EngagementUi.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/UiBuild.h"

namespace StandardModules::Social_Platform_Plugin::Scripts {

namespace build = engine::uibuild;

void SocialSigninMessage::SetText(const std::string& text) {
  engine::Debug::Log("Setting text of " + gameObject()->name() + " to " + text);
  if (auto* label = mainText.get()) label->setText(text);
}

engine::GameObject* SocialSigninMessage::Build() {
  engine::RectTransform* root = engine::RectTransform::Create("SocialSigninMessage", nullptr);
  root->Stretch();
  build::Fill(root, engagement_ui::kDim, true);
  engine::RectTransform* panel = build::Anchored("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {460, 260});
  build::Fill(panel, engagement_ui::kPanel);
  // Sits on the root so that GetComponent on the instantiated object finds it, as SpawnErrorDialog
  // needs.
  auto* hint = root->gameObject()->AddComponent<SocialSigninMessage>();
  engine::RectTransform* textRect = build::Anchored("Text", panel, {0.5f, 1}, {0.5f, 1}, {0, -24}, {410, 140});
  auto* text = textRect->gameObject()->AddComponent<Localization::LocalizedTMPro>();
  text->setFontSize(24);
  text->setColor(engagement_ui::kInk);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  text->setRaycastTarget(false);
  hint->mainText = text;
  engine::GameObject* object = root->gameObject();
  engagement_ui::Button(
      "Ok", panel, "OK", engagement_ui::kBlue, {0.5f, 0}, {0, 24}, {180, 60},
      [hint = engine::Ref<engine::GameObject>(object)] {
        // The Ref is checked at each press, so pressing again after the dialog is gone does
        // nothing.
        if (engine::GameObject* open = hint.get()) engine::Object::Destroy(open);
      },
      object);
  return object;
}

}  // namespace StandardModules::Social_Platform_Plugin::Scripts
