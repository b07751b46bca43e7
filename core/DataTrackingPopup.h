#pragma once
#include <string>

#include "core/ScreenImage.h"
#include "core/ScreenLabel.h"
#include "engine/Component.h"
#include "engine/math/Color.h"

// The screen shown before the system's tracking-consent request; its texts
// are computed from the chosen style on its first frame.
class DataTrackingPopup : public engine::Behaviour {
 public:
  using Label = engine::Ref<StandardModule::ScreenLabel>;
  using Image = engine::Ref<StandardModule::ScreenImage>;

  std::string displayText_Title;
  Label titleText;
  std::string displayText_Body;
  Label bodyText;
  std::string displayText_BodyB;
  Label bodyTextB;
  engine::Color textAccentColor = engine::Color::white();
  std::string GameRelevantImageSet;
  Image GameRelevantGraphic, learnMoreButtonGraphic, OKButtonGraphic;
  Label statementStyleText, questionStyleText, questionStyleTextB, statisticStyleText, buttonText;
  bool statementStyle = false, questionStyle = false, statisticStyle = false, colorButtons = false;
  std::string customTitleText, customBodyText, customBodyTextB, customButtonText;

  void Start() override;

  // Six upper-case hexadecimal digits of the colour's RGB.
  static std::string Hex(engine::Color color);

 private:
  void ComputeTexts();
};
