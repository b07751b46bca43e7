#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

// The result of a native rate pop-up or dialog as the view gets it.
enum class RatePopupState { OK = 0, YES = 1, NO = 2, RATED = 3, REMIND = 4, DECLINED = 5, CLOSED = 6 };

// The Android rate pop-up object: asks the plugin to show the pop-up and
// acts on its answer (rate: the store page and rated; later: postponed;
// never: asking off), then tells its listener and removes itself.
class AndroidRateUsPopUp : public engine::Behaviour {
 public:
  std::string title = "Rate US", message = "Like the Game?", rate = "Rate Now", remind = "Ask me later",
              declined = "No, thanks";
  std::string appLink;
  std::function<void(RatePopupState)> onPopUpClose;

  static AndroidRateUsPopUp* Create(const std::string& title, const std::string& message, const std::string& rate,
                                    const std::string& remind, const std::string& declined, const std::string& appLink);
  void Show();
  void OnRatePopUpClose(int button);
};

// The view of the native rate pop-ups: buttons for the rate pop-up, a yes/no
// dialog and an OK message. On Android the pop-up object asks the plugin; on
// iOS the texts are the string table's. A rate result is logged, sent as a
// "Rating" event and given to the rate gate.
class NativeRateUsView : public engine::Behaviour {
 public:
  std::string rateTitle = "Like this game?", rateMessage = "Please rate to support future updates!",
              rateButton = "Rate app", laterButton = "Later", neverButton = "No, thanks";
  std::string appLink;  // the store link (a setting)

  void RatePopUp();
  void DialogPopUp();
  void MessagePopUp();
  void OnPopUpClose(RatePopupState state);
  RatePopupState lastState = RatePopupState::CLOSED;
};
