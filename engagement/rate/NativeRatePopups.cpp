/*
 * Shows native rate, yes/no and message pop-ups and turns the pressed button into a RatePopupState
 * for the view. For the rate pop-up a short-lived AndroidRateUsPopUp object stands in between: it
 * acts on the button, calls onPopUpClose and destroys itself. The other two call the view
 * directly. The view keeps the state, and for the three rate results sends an event and updates
 * the rate gate.
 */
#include "engagement/rate/NativeRatePopups.h"

#include "core/VxGameManager.h"
#include "data/analytics/PlayerStat.h"
#include "engagement/AppEngagement.h"
#include "engagement/EngagementUi.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/NativeRatePopup.h"

namespace {

void SendRating(const char* type) {
  StandardModule::PlayerStat stat(true);
  stat.counter = "rate_me";
  stat.type = type;
  stat.SendEvent("Rating");
}

bool OnIos() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }

}  // namespace

AndroidRateUsPopUp* AndroidRateUsPopUp::Create(const std::string& title, const std::string& message,
                                               const std::string& rate, const std::string& remind,
                                               const std::string& declined, const std::string& appLink) {
  auto* popup = engine::GameObject::Create("AndroidRateUsPopUp")->AddComponent<AndroidRateUsPopUp>();
  popup->title = title;
  popup->message = message;
  popup->rate = rate;
  popup->remind = remind;
  popup->declined = declined;
  popup->appLink = appLink;
  return popup;
}

void AndroidRateUsPopUp::Show() {
  // The answer comes through a callback that may outlive the object, so it holds a Ref and does
  // nothing once the pop-up is gone.
  platform::NativeRatePopup::ShowRatePopup(title, message, rate, remind, declined,
                                           [self = engine::Ref<AndroidRateUsPopUp>(this)](int button) {
                                             if (AndroidRateUsPopUp* popup = self.get())
                                               popup->OnRatePopUpClose(button);
                                           });
}

void AndroidRateUsPopUp::OnRatePopUpClose(int button) {
  RateGate& gate = AppEngagement::Get().Gate();
  // Stays CLOSED for a button other than 0, 1 or 2, which leaves the gate alone but still reaches
  // the listener and removes the object.
  RatePopupState state = RatePopupState::CLOSED;
  switch (button) {
    case 0:
      platform::NativeRatePopup::OpenAppRatingPage(appLink);
      gate.RegisterUserRated();
      state = RatePopupState::RATED;
      break;
    case 1:
      gate.AskLater();
      state = RatePopupState::REMIND;
      break;
    case 2:
      gate.DisableRate();
      state = RatePopupState::DECLINED;
      break;
  }
  // Before Destroy, so the listener runs while the pop-up still exists.
  if (onPopUpClose) onPopUpClose(state);
  engine::Object::Destroy(gameObject());
}

void NativeRateUsView::RatePopUp() {
  std::string link = appLink;
  // The view's own link wins; without a manager it stays empty and the pop-up still opens.
  if (link.empty())
    if (auto* manager = AppEngagement::Manager()) link = manager->GetGameRatingLink();
  using engagement_ui::Tagged;
  AndroidRateUsPopUp* popup =
      OnIos() ? AndroidRateUsPopUp::Create(Tagged("txtLikeGame", rateTitle), Tagged("txtRateUs", rateMessage),
                                           Tagged("txtRateNow", rateButton), Tagged("txtAskLater", laterButton),
                                           Tagged("txtRateDeclined", neverButton), link)
              : AndroidRateUsPopUp::Create(rateTitle, rateMessage, rateButton, laterButton, neverButton, link);
  // Set before Show, so that no answer can arrive without a listener. The view may go before the
  // pop-up does, hence the Ref.
  popup->onPopUpClose = [self = engine::Ref<NativeRateUsView>(this)](RatePopupState state) {
    if (NativeRateUsView* view = self.get()) view->OnPopUpClose(state);
  };
  popup->Show();
}

void NativeRateUsView::DialogPopUp() {
  using engagement_ui::Tagged;
  platform::NativeRatePopup::ShowDialogPopup(
      rateTitle, rateMessage, Tagged("txtYes", "Yes"), Tagged("txtNo", "No"),
      [self = engine::Ref<NativeRateUsView>(this)](int button) {
        // Button 0 is yes; any other value counts as no.
        if (NativeRateUsView* view = self.get())
          view->OnPopUpClose(button == 0 ? RatePopupState::YES : RatePopupState::NO);
      });
}

void NativeRateUsView::MessagePopUp() {
  // There is one button, so its number is ignored and the result is OK.
  platform::NativeRatePopup::ShowMessagePopup(rateTitle, rateMessage, "Ok",
                                              [self = engine::Ref<NativeRateUsView>(this)](int) {
                                                if (NativeRateUsView* view = self.get())
                                                  view->OnPopUpClose(RatePopupState::OK);
                                              });
}

void NativeRateUsView::OnPopUpClose(RatePopupState state) {
  lastState = state;
  RateGate& gate = AppEngagement::Get().Gate();
  switch (state) {
    case RatePopupState::RATED:
      engine::Debug::Log("Rate Button pressed");
      SendRating("rated");
      gate.RegisterUserRated();
      break;
    case RatePopupState::REMIND:
      engine::Debug::Log("Remind Button pressed");
      SendRating("later");
      gate.AskLater();
      break;
    case RatePopupState::DECLINED:
      engine::Debug::Log("Declined Button pressed");
      SendRating("never");
      gate.DisableRate();
      break;
    // OK, YES, NO and CLOSED are only kept in lastState: no event is sent and the gate does not
    // change.
    default:
      break;
  }
}
