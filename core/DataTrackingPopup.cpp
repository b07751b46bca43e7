/*
 * Prepares the consent screen in two steps. ComputeTexts picks the title and body strings from the
 * style flags and switches the style labels on or off; Start then copies those strings into the
 * labels and colours the buttons. The displayText_ fields carry the result between the two, so
 * ComputeTexts has to run first. Labels and graphics that are not set are skipped.
 */
#include "core/DataTrackingPopup.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/math/Mathf.h"

namespace {

// Shows the style's own texts and hides the other styles' texts.
void ShowOnly(std::initializer_list<const DataTrackingPopup::Label*> shown,
              std::initializer_list<const DataTrackingPopup::Label*> hidden) {
  for (auto* label : shown)
    if (auto* l = label->get()) l->gameObject()->SetActive(true);
  for (auto* label : hidden)
    if (auto* l = label->get()) l->gameObject()->SetActive(false);
}

void SetText(const DataTrackingPopup::Label& label, const std::string& text) {
  if (auto* l = label.get()) l->text = text;
}

}  // namespace

std::string DataTrackingPopup::Hex(engine::Color color) {
  // Clamping keeps each channel within two hex digits: 0.5 gives 127.5, rounds to 128 and prints
  // as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); };
  // Six digits and the terminating null.
  char out[7];
  std::snprintf(out, sizeof out, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
  return out;
}

void DataTrackingPopup::ComputeTexts() {
  const std::string hex = Hex(textAccentColor);
  auto accent = [&hex](const std::string& text) { return "<color=#" + hex + ">" + text + "</color=#" + hex + ">"; };
  // Shared by the question and statistic styles. A custom title is used as written, without the
  // accent colour.
  const std::string yourDataTitle = customTitleText.empty() ? accent("Your Data") : customTitleText;
  // The three flags are tested independently, so with several set the later block overwrites the
  // earlier texts: statistic wins over question, and question over statement. With none set, the
  // displayText_ fields keep the values they already had.
  if (statementStyle) {
    ShowOnly({&statementStyleText}, {&questionStyleText, &questionStyleTextB, &statisticStyleText});
    bodyTextB = nullptr;
    displayText_Title = customTitleText.empty()
                            ? accent("Thank You For Downloading " + engine::Application::Facts().productName)
                            : customTitleText;
    displayText_Body = customBodyText.empty() ? accent("Allow Access") + " to gain a personalized user experience."
                                              : customBodyText;
  }
  if (questionStyle) {
    ShowOnly({&questionStyleText, &questionStyleTextB}, {&statementStyleText, &statisticStyleText});
    displayText_Title = yourDataTitle;
    // The two halves switch together: once a custom body is given, an empty customBodyTextB leaves
    // the second half empty instead of bringing back the default.
    if (customBodyText.empty()) {
      displayText_Body = "Do you want ads tailored to your specific needs and interests?";
      displayText_BodyB = "If the answer is YES, select " + accent("Allow Tracking") +
                          " when prompted and your ad experience will be personalized to you.";
    } else {
      displayText_Body = customBodyText;
      displayText_BodyB = customBodyTextB;
    }
  }
  if (statisticStyle) {
    ShowOnly({&statisticStyleText}, {&statementStyleText, &questionStyleText, &questionStyleTextB});
    bodyTextB = nullptr;
    displayText_Title = yourDataTitle;
    displayText_Body =
        customBodyText.empty() ? "Over " + accent("86%") + " of all app users have opted in for tracking." : customBodyText;
  }
  // With no custom text the button keeps its own caption.
  if (!customButtonText.empty()) SetText(buttonText, customButtonText);
}

void DataTrackingPopup::Start() {
  ComputeTexts();
  if (colorButtons) {
    for (auto* graphic : {learnMoreButtonGraphic.get(), OKButtonGraphic.get()})
      if (graphic) graphic->color = textAccentColor;
  }
  // A missing image is only logged; the rest of the screen is still filled in.
  if (GameRelevantImageSet.empty()) engine::Debug::LogError("Tracking IMAGE MISSING");
  if (auto* graphic = GameRelevantGraphic.get()) graphic->image = GameRelevantImageSet;
  SetText(titleText, displayText_Title);
  SetText(statementStyleText, displayText_Body);
  SetText(questionStyleText, displayText_Body);
  SetText(questionStyleTextB, displayText_BodyB);
  SetText(statisticStyleText, displayText_Body);
  SetText(bodyText, displayText_Body);
  if (questionStyle) SetText(bodyTextB, displayText_BodyB);
}
