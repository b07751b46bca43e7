#pragma once
#include <string>

#include "engine/Component.h"
#include "localization/LocalizedTMPro.h"

namespace StandardModules::Social_Platform_Plugin::Scripts {

// The hint that asks the player to sign in to the platform's game services.
class SocialSigninMessage : public engine::Behaviour {
 public:
  static constexpr const char* TemplatePath = "SocialSigninMessage";

  engine::Ref<Localization::LocalizedTMPro> mainText;

  void SetText(const std::string& text);
  // The hint's template: a panel with the text and a button that closes it.
  static engine::GameObject* Build();
};

}  // namespace StandardModules::Social_Platform_Plugin::Scripts
