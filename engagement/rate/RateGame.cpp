/*
 * Runs the in-game rating panel, from choosing stars to the store review or the feedback form.
 * Build creates the hierarchy in code, and Start calls Init, which sets the link and the first
 * view. A star stores its score through RateApplication, and AcceptRating then splits the path:
 * five stars report and ask for a store review, fewer open the feedback form, whose text goes out
 * with the score.
 */
#include "engagement/rate/RateGame.h"

#include "core/VxGameManager.h"
#include "data/analytics/PlayerStat.h"
#include "engagement/AppEngagement.h"
#include "engagement/EngagementUi.h"
#include "engagement/rate/RateReview.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/text/Utf8.h"
#include "engine/ui/UiBuild.h"

namespace {

namespace ui = engagement_ui;
namespace build = engine::uibuild;
using engine::Vector2;

void ShowChildren(engine::Button* star, bool shown) {
  // Build puts the gold glyph in a child, so this fills or empties a star without disabling its
  // button.
  for (engine::Transform* child : star->transform()->children()) child->gameObject()->SetActive(shown);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  // An unset or destroyed object is skipped, so a panel may lack some of the views.
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

std::string FirstCharacters(const std::string& text, size_t count) {
  // Cuts by code point, not by byte, so a multi-byte character is not split: "héllo" cut to 2
  // gives "hé", which is 3 bytes.
  std::u32string characters = engine::DecodeUtf8(text);
  if (characters.size() <= count) return text;
  characters.resize(count);
  return engine::EncodeUtf8(characters);
}

}  // namespace

void RateGame::Start() { Init(0); }

void RateGame::Init(int /*gameOpenCounter*/) {
  if (link.empty())
    if (auto* manager = AppEngagement::Manager()) link = manager->GetGameRatingLink();
  ratedApp = 0;
  RateApplication(0);
  // The panels are set after RateApplication, which ends by showing the feedback view when the
  // score is 0.
  SetShown(mainPanel, true);
  if (auto* accept = acceptButton.get()) accept->setInteractable(false);
  SetShown(ratingMarketPanel, false);
  SetShown(feedBackPanel, false);
  SetShown(additionalFeedbackPanel, false);
}

void RateGame::RateApplication(int rate) {
  ratedApp = rate;
  if (rate >= 1) {
    if (auto* accept = acceptButton.get()) accept->setInteractable(true);
    // Star i stands for i + 1 points, so a rate of 3 fills indexes 0 to 2 and clears 3 and 4.
    for (size_t i = 0; i < starButton.size(); ++i)
      if (engine::Button* star = starButton[i].get()) ShowChildren(star, static_cast<int>(i) < rate);
  }
  AcceptRating();
}

void RateGame::AcceptRating() {
  AppEngagement::Get().Gate().RegisterUserRated();
  // Only the top score goes to the store; 4 falls through to the feedback form, and its event is
  // sent from there.
  if (ratedApp >= 5) {
    StandardModule::PlayerStat stat(true);
    stat.counter = "rate_me";
    stat.type = "rated";
    stat.score = ratedApp;
    stat.SendEvent("Rating");
    RateReview::ShowStoreReview();
    CloseWindow(true);
    return;
  }
  ShowFeedbackView();
}

void RateGame::ShowFeedbackView() {
  SetShown(mainPanel, false);
  SetShown(feedBackPanel, true);
  SetShown(additionalFeedbackPanel, true);
}

void RateGame::ShowMarketView() {
  SetShown(mainPanel, false);
  SetShown(ratingMarketPanel, true);
}

void RateGame::SendFeedback(const char* type) {
  // tmpUserMessage wins when set; Build fills in only userMessage. With neither, the text is sent
  // empty.
  engine::InputField* field = tmpUserMessage ? tmpUserMessage.get() : userMessage.get();
  StandardModule::PlayerStat stat(true);
  stat.counter = "rate_me";
  stat.type = type;
  stat.end_state = FirstCharacters(field ? field->text() : std::string(), kFeedbackLimit);
  stat.score = ratedApp;
  stat.SendEvent("Rating");
  CloseWindow(true);
}

void RateGame::SendMail() { SendFeedback("rated"); }

void RateGame::SkipMail() { SendFeedback("rated_skip"); }

void RateGame::CloseWindow(bool /*isRated*/) {
  gameObject()->SetActive(false);
  engine::PlayerPrefs::SetInt("isAppRated", 1);
}

void RateGame::RateLater() {
  // The step is added to the stored value, or to itself when nothing is stored: with a step of 5
  // the key goes to 10 and then 15.
  engine::PlayerPrefs::SetInt("remindRating", engine::PlayerPrefs::GetInt("remindRating", remindRating) + remindRating);
  gameObject()->SetActive(false);
}

void RateGame::RateMarket() {
  // Uses the link Init resolved, so Init must have run.
  engine::Application::OpenURL(link);
  engine::PlayerPrefs::SetInt("isAppRated", 1);
}

engine::GameObject* RateGame::Build() {
  engine::RectTransform* root = engine::RectTransform::Create("PanelAppRating", nullptr);
  root->Stretch();
  build::Fill(root, ui::kDim, true);
  engine::GameObject* object = root->gameObject();
  auto* panel = object->AddComponent<RateGame>();
  engine::Ref<RateGame> self(panel);
  // Turns a member function without arguments into a click handler that first checks the panel
  // still exists.
  auto act = [self](void (RateGame::*step)()) {
    return [self, step] {
      if (RateGame* p = self.get()) (p->*step)();
    };
  };

  engine::RectTransform* main = ui::Node("MainPanel", root, {0.5f, 0.5f}, {0, 0}, {480, 430});
  build::Fill(main, ui::kPanel, true);
  panel->mainPanel = main->gameObject();
  ui::Label("Title", main, "Enjoying Doredazi?", 32, ui::kInk, {0.5f, 1}, {0, -30}, {440, 50});
  ui::Label("Question", main, "Tap a star to rate the game", 22, ui::kMuted, {0.5f, 1}, {0, -84}, {440, 36});
  for (int i = 0; i < 5; ++i) {
    // Offsets run from -168 to 168 in steps of 84, which leaves 8 between stars 76 wide.
    engine::RectTransform* rect =
        ui::Node("Star" + std::to_string(i + 1), main, {0.5f, 0.5f}, {static_cast<float>(i - 2) * 84, 20}, {76, 76});
    auto* empty = build::Label<engine::Text>(rect, "\u2605", 64, ui::kGrey);
    empty->setRaycastTarget(true);
    auto* star = rect->gameObject()->AddComponent<engine::Button>();
    star->targetGraphic = empty;
    // A copy for each star, since the handler runs long after the loop has ended.
    const int stars = i + 1;
    star->onClick.Add(
        [self, stars] {
          if (RateGame* p = self.get()) p->RateApplication(stars);
        },
        star);
    engine::RectTransform* filled = build::Stretched("Filled", rect);
    build::Label<engine::Text>(filled, "\u2605", 64, ui::kGold);
    filled->gameObject()->SetActive(false);  // until the player picks the stars
    // The order matters: RateApplication takes the index as the star's rank.
    panel->starButton.push_back(star);
  }
  panel->acceptButton = ui::Button("Accept", main, "RATE", ui::kGreen, {0.5f, 0}, {0, 110}, {220, 64},
                                   act(&RateGame::AcceptRating), panel);
  ui::Button("Later", main, "LATER", ui::kGrey, {0.5f, 0}, {0, 28}, {220, 56}, act(&RateGame::RateLater), panel);
  ui::Button(
      "Close", main, "X", ui::kRed, {1, 1}, {-12, -12}, {48, 48},
      [self] {
        if (RateGame* p = self.get()) p->CloseWindow(false);
      },
      panel);

  // This view and the feedback form are not hidden here; Init does that when Start runs.
  engine::RectTransform* market = ui::Node("RatingMarketPanel", root, {0.5f, 0.5f}, {0, 0}, {480, 300});
  build::Fill(market, ui::kPanel, true);
  panel->ratingMarketPanel = market->gameObject();
  ui::Label("Thanks", market, "Thank you! Would you rate us on the store?", 24, ui::kInk, {0.5f, 1}, {0, -40},
            {440, 80});
  ui::Button("RateMarket", market, "RATE NOW", ui::kGreen, {0.5f, 0}, {-110, 40}, {200, 64}, act(&RateGame::RateMarket),
             panel);
  ui::Button("Later", market, "LATER", ui::kGrey, {0.5f, 0}, {110, 40}, {200, 64}, act(&RateGame::RateLater), panel);

  engine::RectTransform* feedback = ui::Node("FeedBackPanel", root, {0.5f, 0.5f}, {0, 0}, {480, 480});
  build::Fill(feedback, ui::kPanel, true);
  panel->feedBackPanel = feedback->gameObject();
  ui::Label("Title", feedback, "How can we make it better?", 28, ui::kInk, {0.5f, 1}, {0, -30}, {440, 50});
  panel->userMail = ui::Field("UserMail", feedback, "Your e-mail (optional)", {0.5f, 1}, {0, -100}, {420, 56});
  panel->userMessage = ui::Field("UserMessage", feedback, "Your message", {0.5f, 1}, {0, -176}, {420, 140});
  ui::Button("Send", feedback, "SEND", ui::kGreen, {0.5f, 0}, {-110, 40}, {200, 64}, act(&RateGame::SendMail), panel);
  ui::Button("Skip", feedback, "SKIP", ui::kGrey, {0.5f, 0}, {110, 40}, {200, 64}, act(&RateGame::SkipMail), panel);
  return object;
}
