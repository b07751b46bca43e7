#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

// The star-rating panel: five stars; five go to the store's review flow,
// fewer open a feedback form whose text goes out as an analytics event (no
// mail is sent). Opening it already counts as rating this version.
class RateGame : public engine::Behaviour {
 public:
  static constexpr const char* TemplatePath = "Prefabs/PanelAppRating";
  static constexpr size_t kFeedbackLimit = 200;  // characters sent of the feedback

  std::string link;      // the store page of RateMarket
  int remindRating = 3;  // step of the reminder counter
  std::vector<engine::Ref<engine::Button>> starButton;
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::Button> acceptButton;
  engine::Ref<engine::GameObject> ratingMarketPanel, feedBackPanel, additionalFeedbackPanel;
  engine::Ref<engine::InputField> userMail, userMessage, tmpUserMessage;
  int ratedApp = 0;

  void Init(int gameOpenCounter);
  void RateApplication(int rate);
  void AcceptRating();
  void RateLater();
  void CloseWindow(bool isRated);
  void RateMarket();
  void SkipMail();
  void SendMail();

  // The panel sets itself up on its first frame.
  void Start() override;

  // The panel's template: a full-screen dim with the star view, the store
  // view and the feedback form.
  static engine::GameObject* Build();

 private:
  void ShowMarketView();
  void ShowFeedbackView();
  void SendFeedback(const char* type);
};
