/*
 * Builds a demo scene in code and turns its button presses into calls to the rating, daily
 * challenge, achievement and toast modules. BuildEngagementScene creates the canvas, the
 * EngagementShowcase component, the buttons and the two toasters, and RegisterEngagementScene
 * hands it to the scene manager under the scene's name. Start then fills the achievements and
 * rewards in AppEngagement, and Update rewrites the status line. The daily challenge answers
 * through ShowcaseChallenge, which shows its panel. The goal count lives in PlayerPrefs, where the
 * achievements, the status line and the saved progress read it.
 */
#include "engagement/EngagementScene.h"

#include <memory>
#include <tuple>

#include "core/MainThreadDispatcher.h"
#include "core/VxGameManager.h"
#include "engagement/AppEngagement.h"
#include "engagement/EngagementUi.h"
#include "engagement/achievements/AchievementManager.h"
#include "engagement/daily/DailyChallengeController.h"
#include "engagement/daily/calendar/CalendarIOManager.h"
#include "engagement/daily/calendar/CalendarScreen.h"
#include "engagement/rate/NativeRatePopups.h"
#include "engagement/rate/RateGame.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "platform/GameServices.h"

namespace {

namespace ui = engagement_ui;
namespace build = engine::uibuild;
using engine::PlayerPrefs;
using engine::Vector2;
using Standardmodules::VxDailyChallenge::DailyChallengeController;
using StandardModules::Social_Platform_Plugin::Scripts::AchievementManager;
using StandardModules::Social_Platform_Plugin::Scripts::VxAchievement;

constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f};
constexpr int kToastSortingOrder = 80;

const char* kReminders = R"({"notificationEnabled": true, "notifications": [
  "A new daily challenge is waiting!", "Your daily challenge is ready: can you solve it?"]})";

// Rewards of every category, one free background and the others on the way.
const char* kDemoCatalogue = R"([
  {"ID": 0, "Category": 0, "Cost": 0, "TexturePath": "Sprites/Items/Cat/Cat"},
  {"ID": 1, "Category": 1, "Cost": 3, "TexturePath": ""},
  {"ID": 2, "Category": 2, "Cost": 6, "TexturePath": ""},
  {"ID": 3, "Category": 3, "Cost": 9, "TexturePath": ""}
])";

int Goals() { return PlayerPrefs::GetInt(EngagementShowcase::kGoalsKey, 0); }

// Months count from 1, so month 3 reads monthName[2]. A month outside 1 to 12 gives an empty text
// instead of an index outside the table; day and year are not checked.
std::string DayText(int day, int month, int year) {
  if (month < 1 || month > 12) return "";
  return std::to_string(day) + " " +
         Standardmodules::VxDailyChallenge::Calendar::CalendarIOManager::monthName[month - 1] + " " +
         std::to_string(year);
}

// The demo's game side of the daily challenge: a panel with the day's challenge.
class ShowcaseChallenge : public Standardmodules::VxDailyChallenge::IDailyChallengeCallbacks {
 public:
  // Holds the showcase by Ref, not by plain pointer: the controller is handed shared ownership of
  // this object and may still call it when the showcase is gone.
  explicit ShowcaseChallenge(engine::Ref<EngagementShowcase> owner) : owner_(std::move(owner)) {}

  void ShowDailyChallenge(bool first, const std::string& progress) override {
    Show(first ? "A new challenge: score three goals." : "Progress so far: " + progress);
  }
  void DailyChallengeProgressUpdated(const std::string& progress) override { Show("Saved: " + progress); }
  void OnPlayClicked() override { Show("Play the challenge of this day."); }
  void OnCheckClicked() override { Show("Solved! Here is the day's solution."); }
  void OnCloseClicked() override {
    if (EngagementShowcase* showcase = owner_.get()) showcase->challengePanel->SetActive(false);
  }

 private:
  // Common end of the callbacks that show something: makes the panel visible even if it was
  // closed, then writes the controller's current date and the line. With the showcase gone it does
  // nothing.
  void Show(const std::string& line) {
    EngagementShowcase* showcase = owner_.get();
    if (!showcase) return;
    auto [day, month, year] = DailyChallengeController::instance().GetCurrentDailyChallengeDate();
    showcase->challengePanel->SetActive(true);
    showcase->challengeText->setText("Challenge of " + DayText(day, month, year) + "\n" + line);
  }
  engine::Ref<EngagementShowcase> owner_;
};

// Wraps a method of the showcase as a click action. The Ref is looked up at each click, so a click
// after the showcase is destroyed does nothing instead of calling through a stale pointer.
std::function<void()> On(EngagementShowcase* showcase, void (EngagementShowcase::*action)()) {
  return [self = engine::Ref<EngagementShowcase>(showcase), action] {
    if (EngagementShowcase* s = self.get()) (s->*action)();
  };
}

// T must have the fields toastContainer and toastText. The component sits on the canvas object,
// not on the panel, so hiding the panel does not switch off the toaster's own object.
template <class T>
T* BuildToaster(const std::string& name, engine::Color color) {
  engine::Canvas* layer = engine::Canvas::Create(name + " Canvas", kToastSortingOrder);
  // The panel hangs from the top at y 200, so with a height of 84 its lower edge is 116 above the
  // canvas's top edge: it starts out of view.
  engine::RectTransform* panel = ui::Node(name, layer->transform(), kTop, {0, 200}, {480, 84});
  build::Fill(panel, color);
  T* toaster = layer->gameObject()->template AddComponent<T>();
  toaster->toastContainer = panel;
  toaster->toastText = build::Label<engine::Text>(build::Stretched("Text", panel), "", 22, ui::kInk);
  panel->gameObject()->SetActive(false);
  return toaster;
}

void BuildEngagementScene() {
  if (!standardmodules::Utils::MainThreadDispatcher::Instance)
    engine::GameObject::Create("Dispatcher")->AddComponent<standardmodules::Utils::MainThreadDispatcher>();
  engine::Canvas* canvas = engine::Canvas::Create("Canvas");
  engine::RectTransform* root = build::Stretched("Background", canvas->transform());
  build::Fill(root, {0.04f, 0.07f, 0.16f, 1});
  // The component comes before the buttons because On needs its pointer; status and the challenge
  // fields are filled in further down.
  auto* showcase = canvas->gameObject()->AddComponent<EngagementShowcase>();
  showcase->canvas = canvas->transform();
  canvas->gameObject()->AddComponent<NativeRateUsView>();
  engine::GameObject::Create("AchievementManager")->AddComponent<AchievementManager>();

  ui::Label("Title", root, "ENGAGEMENT", 34, ui::kGold, kTop, {0, -40}, {480, 48});
  ui::Label("Subtitle", root, "Modules the game carries but never starts", 20, ui::kMuted, kTop, {0, -80},
            {480, 30});
  showcase->status = ui::Label("Status", root, "", 20, ui::kInk, kTop, {0, -122}, {500, 34});
  struct Entry {
    const char* name;
    const char* caption;
    engine::Color color;
    void (EngagementShowcase::*action)();
  } entries[] = {
      {"RatingPanel", "RATING PANEL", ui::kGreen, &EngagementShowcase::OpenRatingPanel},
      {"NativeRate", "NATIVE RATE POP-UP", ui::kGreen, &EngagementShowcase::OpenNativeRatePopUp},
      {"DailyChallenge", "DAILY CHALLENGE", ui::kBlue, &EngagementShowcase::StartDailyChallenge},
      {"Calendar", "CALENDAR", ui::kBlue, &EngagementShowcase::OpenCalendar},
      {"ScoreGoal", "SCORE A GOAL", ui::kGrey, &EngagementShowcase::ScoreGoal},
      {"CheckAchievements", "CHECK ACHIEVEMENTS", ui::kGrey, &EngagementShowcase::CheckAchievements},
      {"Achievements", "ACHIEVEMENT SCREEN", ui::kGrey, &EngagementShowcase::OpenAchievements},
      {"Toast", "TOAST", ui::kGrey, &EngagementShowcase::ShowToast},
  };
  // Two columns, filled row by row: the integer division i / 2 gives the row. Entry 5 goes to x
  // 128, y -200 - 2 * 84 = -368. With buttons of 244 by 68 this leaves gaps of 12 between columns
  // and 16 between rows.
  for (size_t i = 0; i < std::size(entries); ++i) {
    const float x = i % 2 == 0 ? -128 : 128, y = -200 - static_cast<float>(i / 2) * 84;
    ui::Button(entries[i].name, root, entries[i].caption, entries[i].color, kTop, {x, y}, {244, 68},
               On(showcase, entries[i].action), showcase);
  }

  engine::RectTransform* challenge = ui::Node("ChallengePanel", root, kTop, {0, -620}, {500, 250});
  build::Fill(challenge, ui::kPanel, true);
  showcase->challengePanel = challenge->gameObject();
  showcase->challengeText = ui::Label("Text", challenge, "", 22, ui::kInk, kTop, {0, -20}, {460, 110});
  ui::Button("SaveProgress", challenge, "SAVE PROGRESS", ui::kBlue, {0.5f, 0}, {-122, 90}, {230, 60},
             On(showcase, &EngagementShowcase::SaveChallengeProgress), showcase);
  ui::Button("Complete", challenge, "COMPLETE", ui::kGreen, {0.5f, 0}, {122, 90}, {230, 60},
             On(showcase, &EngagementShowcase::CompleteChallenge), showcase);
  ui::Button("Calendar", challenge, "CALENDAR", ui::kGrey, {0.5f, 0}, {0, 22}, {230, 56},
             On(showcase, &EngagementShowcase::OpenCalendar), showcase);
  challenge->gameObject()->SetActive(false);

  AppEngagement::Get().achievementToaster =
      BuildToaster<StandardModules::Toast::AchievementToastController>("AchievementToast", {0.55f, 0.36f, 0.05f, 1});
  AppEngagement::Get().toaster = BuildToaster<StandardModules::Toast::ToastController>("Toast", ui::kDark);
}

}  // namespace

// Can run again in the same process: achievements are cleared and added anew, a catalogue already
// there is kept, and activators are overwritten by reward ID, so nothing doubles.
void EngagementShowcase::SetUpDemoContent() {
  AppEngagement& engagement = AppEngagement::Get();
  engagement.Achievements.clear();
  // Only the first element spells out std::tuple; the braced ones take its type. The id goal_5
  // gives the pair ios.goal_5 and goal_5, and the lambda reads the goal count when it is called,
  // not now.
  for (auto [name, id, goals] : {std::tuple{"First goal", "goal_1", 1}, {"Five goals", "goal_5", 5},
                                 {"Ten goals", "goal_10", 10}})
    engagement.Achievements.emplace_back(name, std::string("ios.") + id, id, [] { return Goals(); }, goals);
  auto& rewards = engagement.vxQuestRewards;
  if (!rewards.Rewards) {
    rewards.Rewards = StandardModules::VxQuestRewards::VxQuestRewards::ParseCatalogue(kDemoCatalogue);
    rewards.RewardActivators.emplace();
    rewards.StarChangeListeners.emplace();
  }
  for (const auto& reward : *rewards.Rewards)
    (*rewards.RewardActivators)[reward.ID] = [](const StandardModules::VxQuestRewards::Reward& r) {
      engine::Debug::Log("Showcase applies reward " + r.ToString());
    };
}

std::string EngagementShowcase::StatusLine() {
  return "Goals " + std::to_string(Goals()) + "   Stars " +
         std::to_string(AppEngagement::Get().vxQuestRewards.GetStars()) + "   Rate checks " +
         PlayerPrefs::GetString("unityrate.count", "0");
}

void EngagementShowcase::Start() { SetUpDemoContent(); }

// Rewritten every frame, so a change of goals, stars or rate checks shows without any of them
// having to report it.
void EngagementShowcase::Update() {
  if (auto* line = status.get()) line->setText(StatusLine());
}

void EngagementShowcase::OpenRatingPanel() {
  auto panel = engine::Resources::Load<engine::GameObjectTemplate>(RateGame::TemplatePath);
  if (panel) panel->Instantiate(canvas.get());
}

void EngagementShowcase::OpenNativeRatePopUp() {
  if (auto* view = gameObject()->GetComponent<NativeRateUsView>()) view->RatePopUp();
}

void EngagementShowcase::OpenCalendar() {
  auto calendar = engine::Resources::Load<engine::GameObjectTemplate>(
      Standardmodules::VxDailyChallenge::Calendar::CalendarScreen::TemplatePath);
  if (calendar) calendar->Instantiate(canvas.get());
}

// The first press hands the controller its reminder texts and callbacks; once it reports itself
// initialised, later presses only ask for today's challenge again.
void EngagementShowcase::StartDailyChallenge() {
  DailyChallengeController& controller = DailyChallengeController::instance();
  if (!controller.isDailyChallengeInit)
    controller.Init(kReminders, std::make_shared<ShowcaseChallenge>(engine::Ref<EngagementShowcase>(this)));
  else
    controller.CheckForTodaysDailyChallenge();
}

// Saves the count as a small JSON object: with 4 goals the text is {"goals":4}.
void EngagementShowcase::SaveChallengeProgress() {
  DailyChallengeController::instance().SaveCurrentDailyChallengeProgress("{\"goals\":" + std::to_string(Goals()) +
                                                                          "}");
}

void EngagementShowcase::CompleteChallenge() {
  DailyChallengeController::instance().OnDailyChallengeCompleted();
  if (auto* toaster = AppEngagement::Get().toaster.get()) toaster->Send("Daily challenge complete!", -1);
}

void EngagementShowcase::ScoreGoal() { PlayerPrefs::SetInt(kGoalsKey, Goals() + 1); }

// A press while signed out only starts the sign-in and, if that succeeds, loads the achievement
// status; the unlock check then takes another press.
void EngagementShowcase::CheckAchievements() {
  if (!platform::GameServices::IsAuthenticated()) {
    platform::GameServices::Authenticate([](bool signedIn) {
      if (signedIn) AchievementManager::LoadAchievementStatus();
    });
    return;
  }
  AchievementManager::CheckAchievementUnlock();
}

void EngagementShowcase::OpenAchievements() {
  if (AchievementManager* manager = AchievementManager::Instance.get()) manager->OnAchievementButtonPressed();
}

void EngagementShowcase::ShowToast() {
  if (auto* toaster = AppEngagement::Get().toaster.get()) toaster->Send(StatusLine(), -1);
}

void RegisterEngagementScene() { engine::SceneManager::RegisterScene(EngagementShowcase::kSceneName, BuildEngagementScene); }
